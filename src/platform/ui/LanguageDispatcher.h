#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class QTranslator;

namespace norva::ui {

// The user-interface language of the module, by index: 1 Portuguese (the source texts),
// 2 Spanish, 3 English. Switching installs the matching translation tables; every open
// widget then receives a LanguageChange event and re-labels itself (see Retranslating).
class LanguageDispatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int Portuguese = 1;
    static constexpr int Spanish = 2;
    static constexpr int English = 3;

    static LanguageDispatcher& instance();

    int language() const { return m_language; }
    // Any index other than 2 or 3 selects Portuguese. Open widgets are re-labelled before
    // this returns. Needs the application object.
    void setLanguage(int index);

    // Adds a translation catalog: `baseName` + "_es.qm" and "_en.qm" (a resource path such as
    // ":/i18n/norva" or a file path). The module's own catalog is there from the start.
    void addCatalog(const QString& baseName);

    // The language's suffix of catalog files: "es", "en"; empty for Portuguese.
    static QString catalogSuffix(int index);

signals:
    void languageChanged(int index);

private:
    LanguageDispatcher();
    ~LanguageDispatcher() override;
    void apply();

    int m_language = Portuguese;
    bool m_applied = false;
    QStringList m_catalogs;
    std::vector<std::unique_ptr<QTranslator>> m_installed;
};

} // namespace norva::ui
