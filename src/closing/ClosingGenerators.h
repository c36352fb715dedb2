#pragma once

#include "forms/EcfFileGenerator.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace norva::db {
class Connection;
}

namespace norva::closing {

// What the closing detail hands an ECD generator screen before showing it.
struct EcdHandover
{
    long long closingId = 0;
    int company = 0;
    QDate start;
    QDate end;
    QString target;   // the full name of the file
    int finality = 0; // the item of "Finalidade Escrituração": 0 original, 1 substitute
    std::optional<int> ecdType;
    QString scpCode;
    QString replacedHash;
    // Called each time the generator wrote the file.
    std::function<void()> written;
};

// An ECF generator of one layout; the engines' screens implement it below this layer.
using forms::EcfFileGenerator;

// Which generator writes which layout: the version text the database gives a closing's period
// ("9.00" for the ECD, "0009" for the ECF) mapped to the maker of its generator. A text with no
// maker opens no generator.
class ClosingGenerators
{
public:
    // A generator screen filled from the closing, ready to be shown modally.
    using EcdFactory = std::function<std::unique_ptr<QDialog>(
        db::Connection& connection, QWidget* parent, const EcdHandover& handover)>;
    using EcfFactory = std::function<std::unique_ptr<EcfFileGenerator>(db::Connection& connection,
                                                                       QWidget* parent)>;

    // Every layout this module writes today.
    static ClosingGenerators withKnownLayouts();

    void registerEcd(const QString& version, EcdFactory factory);
    void registerEcf(const QString& version, EcfFactory factory);
    // Null when no generator writes that layout.
    const EcdFactory* ecd(const QString& version) const;
    const EcfFactory* ecf(const QString& version) const;

private:
    QHash<QString, EcdFactory> m_ecd;
    QHash<QString, EcfFactory> m_ecf;
};

} // namespace norva::closing
