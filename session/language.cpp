#include "session/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

static void initTranslations() { Q_INIT_RESOURCE(talmo_i18n); }

namespace session {

namespace {
int g_language = 1;
QTranslator* g_translator = nullptr;   // the module's texts
QTranslator* g_qtTranslator = nullptr; // Qt's own texts, when the host has none

void remove(QTranslator*& t)
{
    if (!t)
        return;
    QCoreApplication::removeTranslator(t);
    delete t;
    t = nullptr;
}

// A host that installed a translation of Qt's texts made its choice: with
// the module's own removed, Qt's "&Yes" comes out translated only then.
bool hostTranslatesQt()
{
    // Held in variables so lupdate does not take Qt's text for the module's.
    static const char* const contexto = "QPlatformTheme";
    static const char* const sim = "&Yes";
    return QCoreApplication::translate(contexto, sim) != QLatin1String(sim);
}

QTranslator* load(const QString& name, const QString& folder)
{
    auto* t = new QTranslator();
    if (t->load(name, folder)) {
        QCoreApplication::installTranslator(t);
        return t;
    }
    delete t;
    return nullptr;
}
} // namespace

QString qtTranslationName(int language)
{
    switch (language) {
    case 2: return QStringLiteral("qtbase_es");
    case 3: return QStringLiteral("qtbase_en");
    default: return QStringLiteral("qtbase_pt_BR");
    }
}

void setLanguage(int language)
{
    if (language < 1 || language > 3)
        language = 1;
    remove(g_translator);
    remove(g_qtTranslator);
    g_language = language;
    if (!hostTranslatesQt())
        g_qtTranslator = load(qtTranslationName(language), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (language == 1)
        return;
    initTranslations();
    g_translator = load(language == 2 ? QStringLiteral("talmo_es") : QStringLiteral("talmo_en"),
                        QStringLiteral(":/i18n"));
}

void resetLanguage()
{
    remove(g_translator);
    remove(g_qtTranslator);
    g_language = 1;
}

int language() { return g_language; }

bool moduleTranslatesQt() { return g_qtTranslator != nullptr; }

} // namespace session
