/*
 * Lets the user edit a serial port's settings in a modal dialog. The constructor fills the combo
 * boxes and selects the port's current values, and retranslateUi supplies the visible texts.
 * Parity, flow control, data bits and stop bits travel as item data, so the choice does not depend
 * on the language. Nothing reaches the port until OK is pressed, when aplica writes the values
 * back. The port is held by plain pointer and must outlive the dialog.
 */
#include "scale/configuracaoporta.h"

#include "scale/rotinas.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace {
// Selects the entry whose data matches. A value not in the list leaves the selection as it was,
// which is the first entry in a freshly filled box.
void seleciona(QComboBox* c, const QVariant& dado)
{
    const int i = c->findData(dado);
    if (i >= 0)
        c->setCurrentIndex(i);
}
} // namespace

TConfiguracaoPorta::TConfiguracaoPorta(QSerialPort* porta, QWidget* parent)
    : QDialog(parent), m_cbPorta(new QComboBox(this)), m_cbBitsSegundos(new QComboBox(this)),
      m_cbBitsDados(new QComboBox(this)), m_cbBitsParada(new QComboBox(this)), m_cbParidade(new QComboBox(this)),
      m_cbControleFluxo(new QComboBox(this)), m_porta(porta)
{
    setObjectName(QStringLiteral("TConfiguracaoPorta"));
    m_cbPorta->setObjectName(QStringLiteral("cbPorta"));
    m_cbBitsSegundos->setObjectName(QStringLiteral("cbBitsSegundos"));
    m_cbBitsDados->setObjectName(QStringLiteral("cbBitsDados"));
    m_cbBitsParada->setObjectName(QStringLiteral("cbBitsParada"));
    m_cbParidade->setObjectName(QStringLiteral("cbParidade"));
    m_cbControleFluxo->setObjectName(QStringLiteral("cbControleFluxo"));

    // The plant's names first, then the devices this system has.
    m_cbPorta->setEditable(true);
    for (int n = 1; n <= 20; ++n)
        m_cbPorta->addItem(QStringLiteral("COM%1").arg(n));
    // A device already listed is not added twice.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (m_cbPorta->findText(info.systemLocation()) < 0)
            m_cbPorta->addItem(info.systemLocation());
    // Shows the plant's name rather than the device. The box is editable, so a name outside the
    // list still appears.
    m_cbPorta->setCurrentText(Rotinas::NomePorta(porta));

    m_cbBitsSegundos->setEditable(true);
    for (int t : {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000})
        m_cbBitsSegundos->addItem(QString::number(t));
    m_cbBitsSegundos->setCurrentText(QString::number(porta->baudRate()));

    for (int b = 5; b <= 8; ++b)
        m_cbBitsDados->addItem(QString::number(b), b);
    seleciona(m_cbBitsDados, int(porta->dataBits()));

    // The data is the enum value, not the number shown: "1,5" carries OneAndHalfStop, which is 3.
    m_cbBitsParada->addItem(QStringLiteral("1"), int(QSerialPort::OneStop));
    m_cbBitsParada->addItem(QStringLiteral("1,5"), int(QSerialPort::OneAndHalfStop));
    m_cbBitsParada->addItem(QStringLiteral("2"), int(QSerialPort::TwoStop));
    seleciona(m_cbBitsParada, int(porta->stopBits()));

    // Texts come from retranslateUi(); the item data is what aplica() reads.
    for (auto p : {QSerialPort::NoParity, QSerialPort::EvenParity, QSerialPort::OddParity, QSerialPort::MarkParity,
                   QSerialPort::SpaceParity})
        m_cbParidade->addItem(QString(), int(p));
    seleciona(m_cbParidade, int(porta->parity()));

    for (auto f : {QSerialPort::NoFlowControl, QSerialPort::HardwareControl, QSerialPort::SoftwareControl})
        m_cbControleFluxo->addItem(QString(), int(f));
    seleciona(m_cbControleFluxo, int(porta->flowControl()));

    auto* form = new QFormLayout(this);
    // Holds the addresses of the label members, since the labels do not exist yet; the loop
    // creates each one and stores it through its address.
    const std::pair<QLabel**, QComboBox*> linhas[] = {
        {&m_lblPorta, m_cbPorta},         {&m_lblBitsSegundos, m_cbBitsSegundos},
        {&m_lblBitsDados, m_cbBitsDados}, {&m_lblBitsParada, m_cbBitsParada},
        {&m_lblParidade, m_cbParidade},   {&m_lblControleFluxo, m_cbControleFluxo}};
    for (const auto& [rotulo, caixa] : linhas) {
        *rotulo = new QLabel(this);
        (*rotulo)->setBuddy(caixa);
        form->addRow(*rotulo, caixa);
    }
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->setObjectName(QStringLiteral("botoes"));
    form->addRow(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // accepted is emitted before exec() returns, so the port already has the new settings when the
    // caller goes on. Cancel does not emit it.
    connect(this, &QDialog::accepted, this, &TConfiguracaoPorta::aplica);
    // Must come last: it writes to the labels and to the parity and flow entries created above.
    retranslateUi();
}

void TConfiguracaoPorta::retranslateUi()
{
    setWindowTitle(tr("Configuração da Porta Serial"));
    m_lblPorta->setText(tr("Porta"));
    m_lblBitsSegundos->setText(tr("Bits por segundo"));
    m_lblBitsDados->setText(tr("Bits de dados"));
    m_lblBitsParada->setText(tr("Bits de parada"));
    m_lblParidade->setText(tr("Paridade"));
    m_lblControleFluxo->setText(tr("Controle de fluxo"));
    // The order must match the one in which the constructor added the entries, because texts are
    // assigned by index. Only the text changes, so the user's selection survives a language
    // switch.
    const QString paridades[] = {tr("Nenhuma"), tr("Par"), tr("Ímpar"), tr("Marca"), tr("Espaço")};
    for (int i = 0; i < 5; ++i)
        m_cbParidade->setItemText(i, paridades[i]);
    const QString fluxos[] = {tr("Nenhum"), tr("Hardware (RTS/CTS)"), tr("Software (XON/XOFF)")};
    for (int i = 0; i < 3; ++i)
        m_cbControleFluxo->setItemText(i, fluxos[i]);
}

void TConfiguracaoPorta::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(e);
}

void TConfiguracaoPorta::aplica()
{
    const QString nome = m_cbPorta->currentText().trimmed();
    // An empty name keeps the port's present one.
    if (!nome.isEmpty())
        Rotinas::DefinePorta(m_porta, NomePortaParametrizada(nome));
    bool ok = false;
    const int taxa = m_cbBitsSegundos->currentText().toInt(&ok);
    // Text such as "abc", zero or a negative number leaves the rate unchanged.
    if (ok && taxa > 0)
        m_porta->setBaudRate(taxa);
    m_porta->setDataBits(QSerialPort::DataBits(m_cbBitsDados->currentData().toInt()));
    m_porta->setStopBits(QSerialPort::StopBits(m_cbBitsParada->currentData().toInt()));
    m_porta->setParity(QSerialPort::Parity(m_cbParidade->currentData().toInt()));
    m_porta->setFlowControl(QSerialPort::FlowControl(m_cbControleFluxo->currentData().toInt()));
}

namespace Rotinas {
// The dialog lives only for this call, and exec() blocks until the user closes it.
bool MostraConfiguracaoPorta(QSerialPort* porta, QWidget* parent)
{
    TConfiguracaoPorta dialogo(porta, parent);
    return dialogo.exec() == QDialog::Accepted;
}
} // namespace Rotinas
