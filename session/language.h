#pragma once
// The interface language: 1 Portuguese (the source texts), 2 Spanish,
// 3 English. Switching installs two Qt translations: the module's own
// (Spanish and English only; Portuguese is the text in the sources) and
// Qt's own texts ("Yes", "Cancel" of message boxes and button boxes) in the
// same language, unless the host installed a translation of Qt's texts
// itself: the host's choice wins. Every open widget receives
// QEvent::LanguageChange and retranslates itself.
#include <QString>

namespace session {
void setLanguage(int language);
int language();
// Removes what setLanguage installed and goes back to language 1 without
// installing anything: the host gets its application as it was (LibExit).
void resetLanguage();
// Whether Qt's own texts are translated by the module's copy of the qtbase
// translation (false when the host's one is in force, or none was found).
bool moduleTranslatesQt();
// The qtbase translation file the module looks for: "qtbase_<code>" in
// QLibraryInfo::path(QLibraryInfo::TranslationsPath).
QString qtTranslationName(int language);
} // namespace session
