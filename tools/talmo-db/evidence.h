#pragma once
#include <QStringList>

// talmo-db evidence ...: the arguments after "evidence"; the exit status.
int evidenceCommand(const QStringList& args);
