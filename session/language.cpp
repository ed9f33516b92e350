#include "session/language.h"

#include <QCoreApplication>
#include <QTranslator>

static void initTranslations()
{
    Q_INIT_RESOURCE(talmo_i18n);
}

namespace session {

namespace {
int g_language = 1;
QTranslator* g_translator = nullptr;
} // namespace

void setLanguage(int language)
{
    if (language < 1 || language > 3)
        language = 1;
    if (g_translator) {
        QCoreApplication::removeTranslator(g_translator);
        delete g_translator;
        g_translator = nullptr;
    }
    g_language = language;
    if (language == 1)
        return;
    initTranslations();
    auto* t = new QTranslator();
    const QString file = language == 2 ? QStringLiteral(":/i18n/talmo_es.qm") : QStringLiteral(":/i18n/talmo_en.qm");
    if (t->load(file)) {
        g_translator = t;
        QCoreApplication::installTranslator(t);
    } else {
        delete t;
    }
}

int language()
{
    return g_language;
}

} // namespace session
