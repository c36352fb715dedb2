#include "LanguageDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace norva::ui {

namespace {

// Qt's own texts (file dialogs, context menus of edits) follow the language too.
QString qtCatalogLocale(int index)
{
    switch (index) {
    case LanguageDispatcher::Spanish:
        return "es";
    case LanguageDispatcher::English:
        return {};
    default:
        return "pt_BR";
    }
}

} // namespace

LanguageDispatcher& LanguageDispatcher::instance()
{
    static LanguageDispatcher dispatcher;
    return dispatcher;
}

LanguageDispatcher::LanguageDispatcher() : m_catalogs{":/i18n/norva"} {}

LanguageDispatcher::~LanguageDispatcher() = default;

QString LanguageDispatcher::catalogSuffix(int index)
{
    switch (index) {
    case Spanish:
        return "es";
    case English:
        return "en";
    default:
        return {};
    }
}

void LanguageDispatcher::setLanguage(int index)
{
    if (index != Spanish && index != English)
        index = Portuguese;
    if (index == m_language && m_applied)
        return;
    m_language = index;
    apply();
    emit languageChanged(m_language);
}

void LanguageDispatcher::addCatalog(const QString& baseName)
{
    if (m_catalogs.contains(baseName))
        return;
    m_catalogs << baseName;
    if (m_applied)
        apply();
}

void LanguageDispatcher::apply()
{
    for (const auto& translator : m_installed)
        QCoreApplication::removeTranslator(translator.get());
    m_installed.clear();

    const QString qtLocale = qtCatalogLocale(m_language);
    if (!qtLocale.isEmpty()) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load("qtbase_" + qtLocale,
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            m_installed.push_back(std::move(translator));
    }
    const QString suffix = catalogSuffix(m_language);
    if (!suffix.isEmpty()) {
        for (const QString& catalog : m_catalogs) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(catalog + "_" + suffix + ".qm"))
                m_installed.push_back(std::move(translator));
        }
    }
    // Installed last is asked first: the module's tables before Qt's.
    for (const auto& translator : m_installed)
        QCoreApplication::installTranslator(translator.get());
    m_applied = true;

    // The application posts LanguageChange to the top-level windows; deliver it now so that
    // whoever switches sees every open widget in the new language.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace norva::ui
