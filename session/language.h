#pragma once
// The interface language: 1 Portuguese (the source texts), 2 Spanish,
// 3 English. Switching installs the matching Qt translation; every open
// widget receives QEvent::LanguageChange and retranslates itself.
namespace session {
void setLanguage(int language);
int language();
} // namespace session
