/*
 * Obtains a reason and a second user's login before a hand-typed weight may be kept. autoriza
 * first checks the company's setting, then runs the reason dialog and then the login, and stops at
 * the first one cancelled or refused. The dialog lists the codes from codigos under translated
 * texts, and hands back the code itself, not the text. The result reaches the caller through its
 * AutorizacaoDigitado.
 */
#include "receiving/pesodigitado.h"
#include "ui_pesodigitado.h"

#include "db/routines/configuracao.h"
#include "db/routines/routines.h"
#include "receiving/evidenciapesagem.h"
#include "receiving/loginordemcompra.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace PesoDigitado {

// A code added here also needs its branch in textoMotivo, which shows a code it does not know as
// "Outro".
QStringList codigos()
{
    return {QStringLiteral("DEFEITO_BALANCA"), QStringLiteral("SEM_COMUNICACAO"), QStringLiteral("LEITURA_INSTAVEL"),
            QStringLiteral("CORRECAO"), QStringLiteral("OUTRO")};
}

bool exigido()
{
    const QSqlDatabase db = session::dataBase();
    return configuracao::daEmpresa(db, routines::getEmpresa(db)).pesoDigitadoAutorizado;
}

bool autoriza(QWidget* parent, AutorizacaoDigitado& a)
{
    // Cleared first and filled only after the last check, so data left from an earlier weight does
    // not survive a refusal or a switched-off setting.
    a = {};
    if (!exigido())
        return true;
    QString motivo, texto;
    {
        TF_PesoDigitado pergunta(parent);
        if (!pergunta.Pergunta(motivo, texto))
            return false;
    }
    TF_LoginOrdemCompra login(parent);
    if (login.exec() != QDialog::Accepted || !login.conectou())
        return false;
    // The person who typed cannot vouch for the weight.
    if (login.usuario().compare(UsuarioAtual(), Qt::CaseInsensitive) == 0) {
        msg::warning(TF_PesoDigitado::tr("O peso digitado precisa ser autorizado por outro usuário!"));
        return false;
    }
    a.motivo = motivo;
    a.texto = texto;
    a.autorizador = login.usuario().left(30);
    return true;
}

} // namespace PesoDigitado

TF_PesoDigitado::TF_PesoDigitado(QWidget* parent) : TF_Single_Form5(parent), ui(std::make_unique<Ui::TF_PesoDigitado>())
{
    setObjectName(QStringLiteral("F_PesoDigitado"));
    resize(440, 180);
    setupClientArea(*ui);
    session::on(ui->B_Confirma, &QPushButton::clicked, this, [this](bool) { B_ConfirmaClick(); });
    session::on(ui->B_Cancela, &QPushButton::clicked, this, [this](bool) { reject(); });
    TF_PesoDigitado::retranslateUi();
}

TF_PesoDigitado::~TF_PesoDigitado() = default;

QString TF_PesoDigitado::textoMotivo(const QString& codigo) const
{
    if (codigo == QLatin1String("DEFEITO_BALANCA"))
        return tr("Balança com defeito");
    if (codigo == QLatin1String("SEM_COMUNICACAO"))
        return tr("Sem comunicação com a balança");
    if (codigo == QLatin1String("LEITURA_INSTAVEL"))
        return tr("Leitura instável");
    if (codigo == QLatin1String("CORRECAO"))
        return tr("Correção de pesagem");
    return tr("Outro");
}

void TF_PesoDigitado::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    ui->retranslateUi(ClientArea());
    setWindowTitle(tr("Peso Digitado"));
    // Rebuilding the list loses the selection, so the chosen code is kept and looked up again:
    // CORRECAO returns to index 4, counting the blank entry at 0. A code not found gives -1, which
    // max turns into the blank entry.
    const QString atual = ui->CB_Motivo->currentData().toString();
    ui->CB_Motivo->clear();
    ui->CB_Motivo->addItem(QString(), QString());
    for (const QString& c : PesoDigitado::codigos())
        ui->CB_Motivo->addItem(textoMotivo(c), c);
    ui->CB_Motivo->setCurrentIndex(std::max(0, ui->CB_Motivo->findData(atual)));
    ui->E_Texto->setPlaceholderText(tr("Descrição"));
}

void TF_PesoDigitado::B_ConfirmaClick()
{
    const QString motivo = ui->CB_Motivo->currentData().toString();
    if (motivo.isEmpty()) {
        msg::warning(tr("Informe o motivo do peso digitado!"));
        ui->CB_Motivo->setFocus();
        return;
    }
    if (motivo == QLatin1String("OUTRO") && ui->E_Texto->text().trimmed().isEmpty()) {
        msg::warning(tr("Descreva o motivo do peso digitado!"));
        ui->E_Texto->setFocus();
        return;
    }
    accept();
}

bool TF_PesoDigitado::Pergunta(QString& motivo, QString& texto)
{
    ensureCreated();
    retranslateUi();
    // retranslateUi keeps the previous choice, so the reset to the blank entry has to follow it.
    // B_ConfirmaClick rejects the blank, which forces a fresh choice each time.
    ui->CB_Motivo->setCurrentIndex(0);
    ui->E_Texto->clear();
    if (exec() != QDialog::Accepted)
        return false;
    motivo = ui->CB_Motivo->currentData().toString();
    texto = ui->E_Texto->text().trimmed();
    return true;
}
