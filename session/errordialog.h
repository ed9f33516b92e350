#pragma once
// Where every error that escapes a screen ends: the error dialog shows the
// text the database gives for the raw message and keeps the raw message as
// technical information the user can copy. Accounting-integration errors
// ("CTB_ONLINE") open the list of accounting inconsistencies instead.
#include <QDialog>
#include <QString>
#include <exception>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTableView;
class QTextDocument;
class QToolBar;
class QToolButton;
class QFrame;
class Dataset;

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    // The handler of unhandled errors. Never throws: when the database
    // cannot translate the message (lost connection...) the raw message is
    // shown, and a failure of the accounting branch is shown the same way.
    void Translate(const QString& message) noexcept;
    void Translate(const std::exception& error) noexcept;
    // For session::setErrorHandler: silent aborts are dropped, everything
    // else goes to Translate of the module's dialog.
    static void Handle(std::exception_ptr error) noexcept;
    // The module's dialog, created on first use (F_Erro).
    static TF_Erro& instance();

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    QPlainTextEdit* Memo1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr;
    QAction* Fechar1 = nullptr;
    QString sMensagemTecnica;

    // Tests: called instead of the modal loop while set.
    using ShowHook = std::function<void(TF_Erro&)>;
    static void setShowHook(ShowHook hook);

protected:
    void changeEvent(QEvent* e) override;

private:
    void retranslateUi();
    void showTranslated(const QString& message);
    void processaInconsistencias();
    void showModal();
};

// The module's error dialog (null until first used or created at load).
extern TF_Erro* F_Erro;

// A minimal single window with a toolbar and "&Sair", the base of the
// accounting inconsistency list.
class TErroSingleForm : public QDialog {
    Q_OBJECT
public:
    explicit TErroSingleForm(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* B_Sair = nullptr;
    QAction* Sair1 = nullptr;

    void B_SairClick();

protected:
    // Sets this class's texts; a derived list calls it first from its own.
    virtual void retranslateUi();
    void changeEvent(QEvent* e) override;
};

// The list of pending accounting inconsistencies.
class TF_ProcessarContabilizacaoInconsistencia : public TErroSingleForm {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    void FormCreate();
    void B_ImprimeClick();
    void RelatorioBeforePrint();
    // Reopens the list; the number of rows.
    int Reabrir();
    // Shows the list modally (or through the test hook).
    void showModal();

    Dataset* Q_Inconsistencia = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* L_Total = nullptr;
    QToolButton* B_Imprime = nullptr;
    QString sEmpresaContabil;
    QString sPeriodoContabil;
    // The report's heading labels, filled before printing.
    QString QRL_Empresa;
    QString QRL_Periodo;
    // The report as printed.
    QTextDocument* Relatorio = nullptr;

    using ShowHook = std::function<void(TF_ProcessarContabilizacaoInconsistencia&)>;
    static void setShowHook(ShowHook hook);
    // Tests: receives the report instead of the printer while set.
    using PrintHook = std::function<void(QTextDocument&)>;
    static void setPrintHook(PrintHook hook);

protected:
    void retranslateUi() override;

private:
    class Model;
    Model* m_model = nullptr;
    int m_total = 0;
    void buildReport();
    void mostraTotal();
};
