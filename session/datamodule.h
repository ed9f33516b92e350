#pragma once
// The module's one database session and what came with it from the host.
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    // The session shared with the host ("Data_Base"). Invalid until attached.
    QSqlDatabase Database1;

    // Hand-over: attaches to the host's open connection named handle, reads
    // and deletes the hand-over rows, keeps them as the parameter list and
    // sets the language. Throws db::Error ("Database handle owned by a
    // different session" when handle names no open connection of this
    // thread); the parameter list is kept unchanged on failure.
    void HandOver(const QString& handle);

    // Attaches without hand-over (tools and tests that already hold a session).
    void Attach(const QSqlDatabase& db);

    // Reads the hand-over rows as NAME=VALUE lines and deletes them (see
    // routines::takeHandOverRows for whose rows a session takes). A value
    // holding a line break stays one value of one line of the list.
    QString LeParametrosSessao();
    QStringList LeLinhasSessao();

    // SET_EMPRESA on the session.
    void SetEmpresa(int empresa);

    // The NAME=VALUE lines; the first line with a name wins.
    QStringList Params;
    QString Param(const QString& name) const;
    bool HasParam(const QString& name) const;

    // 1 Portuguese, 2 Spanish, 3 English.
    int Language() const { return m_language; }
    void SetLanguage(int language);

signals:
    void languageChanged(int language);

private:
    int m_language = 1;
};

// The module-wide instance (created at load, freed by LibExit).
extern TDataModule_Library* DataModule_Library;

namespace session {
// The module's session; throws db::Error when the module is not attached.
QSqlDatabase dataBase();
} // namespace session
