#pragma once

#include "forms/TF_Single_Form5.h"
#include "platform/db/Date.h"

#include <QString>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace Ui {
class CopyParametrizationDialog;
}

namespace norva::db {
class Connection;
class Dataset;
} // namespace norva::db

namespace norva::taxbooks {

// The book whose period a copy dialog copies.
enum class CopiedBook
{
    Lalur, // M300 and its children
    Lacs,  // M350 and its children
    L210,  // the cost composition's values
};

// What the three copy dialogs share: a period of the current closing (the source) is copied
// by the server onto a period of the same or of another open closing (the destination), whose
// totals are then recomputed, both in one transaction. The period codes the server takes are
// "A" (the year) and "T1" to "T4" (the quarters).
class CopyParametrizationDialog : public forms::TF_Single_Form5
{
    Q_OBJECT

public:
    // `closing` is the detail's closing row; `sourceTab` the quarter page (L210: tab) showing,
    // 0 to 3.
    CopyParametrizationDialog(CopiedBook book, db::Connection& connection, db::Dataset& closing,
                              int sourceTab, QWidget* parent = nullptr);
    ~CopyParametrizationDialog() override;

    // The lookup of an open closing as the destination.
    void B_ApuracaoDestinoClick();
    // Leaving the destination: it is read again, with its periods.
    void EDT_ApuracaoDestinoExit();
    void B_CopiarClick();

    long long FIdApuracaoContabilDestino() const { return m_destination; }
    int FAnoDestino() const { return m_destinationYear; }

    QToolButton* B_Copiar() const { return m_copy; }
    QLineEdit* EDT_Apuracao() const;
    QLabel* LBLDataApuracao() const;
    QComboBox* CMB_Periodo() const;
    QLineEdit* EDT_ApuracaoDestino() const;
    QToolButton* B_ApuracaoDestino() const;
    QLabel* LBLDescApuracaoDestino() const;
    QComboBox* CMB_PeriodoDestino() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslate() override;

private:
    // Reads the destination; refuses (message, focus, SilentAbort) one that does not exist or
    // is closed. With `refill` its periods fill the destination list.
    void loadDestination(const QString& id, bool refill);
    void fillPeriods(QComboBox* combo, bool yearly);
    QString sourcePeriod() const;
    QString destinationPeriod() const;
    bool destinationHasValues() const;
    void recomputeDestination();
    void focusDestination();
    const char* procedure() const;
    const char* table() const;
    void editClosingAgain();

    std::unique_ptr<Ui::CopyParametrizationDialog> m_ui;
    CopiedBook m_book;
    db::Connection& m_connection;
    db::Dataset& m_closing;
    QToolButton* m_copy;
    long long m_destination = 0;
    int m_destinationCompany = 0;
    db::Date m_destinationStart;
    db::Date m_destinationEnd;
    int m_destinationYear = 0;
};

} // namespace norva::taxbooks
