#include "forms/base/impressoratexto.h"

#include "platform/platform.h"

#include "session/messages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

std::unique_ptr<QSettings> preferencias()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("talmo"),
                                       QStringLiteral("recebimento"));
}

// The setup dialog: where the job goes.
class TF_ConfiguraImpressora : public QDialog {
public:
    explicit TF_ConfiguraImpressora(const TImpressoraTexto::Destino& d, QWidget* parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_ConfiguraImpressora"));
        setWindowTitle(QCoreApplication::translate("TImpressoraTexto", "Configurar Impressão"));
        auto* layout = new QVBoxLayout(this);
        m_fila = nova<QRadioButton>("RB_Fila", QCoreApplication::translate("TImpressoraTexto", "Fila da impressora do sistema (texto)"));
        m_arquivo = nova<QRadioButton>("RB_Arquivo", QCoreApplication::translate("TImpressoraTexto", "Arquivo ou dispositivo (texto)"));
        m_grafica = nova<QRadioButton>("RB_Grafica", QCoreApplication::translate("TImpressoraTexto", "Impressora gráfica ou arquivo PDF"));
        m_eFila = nova<QLineEdit>("E_Fila");
        m_eCaminho = nova<QLineEdit>("E_Caminho");
        m_eImpressora = nova<QComboBox>("E_Impressora");
        m_eImpressora->addItem(QString());
        m_eImpressora->addItems(QPrinterInfo::availablePrinterNames());
        auto* grupo = new QButtonGroup(this);
        auto* form = new QFormLayout;
        for (QRadioButton* r : {m_fila, m_arquivo, m_grafica})
            grupo->addButton(r);
        layout->addWidget(m_fila);
        form->addRow(QCoreApplication::translate("TImpressoraTexto", "Fila"), m_eFila);
        layout->addLayout(form);
        layout->addWidget(m_arquivo);
        layout->addWidget(m_grafica);
        auto* form2 = new QFormLayout;
        form2->addRow(QCoreApplication::translate("TImpressoraTexto", "Caminho"), m_eCaminho);
        form2->addRow(QCoreApplication::translate("TImpressoraTexto", "Impressora"), m_eImpressora);
        layout->addLayout(form2);
        auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        botoes->setObjectName(QStringLiteral("Botoes"));
        layout->addWidget(botoes);
        connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

        (d.saida == TImpressoraTexto::Saida::Fila      ? m_fila
         : d.saida == TImpressoraTexto::Saida::Arquivo ? m_arquivo
                                                       : m_grafica)
            ->setChecked(true);
        m_eFila->setText(d.fila);
        m_eCaminho->setText(d.caminho);
        m_eImpressora->setCurrentText(d.impressora);
    }

    TImpressoraTexto::Destino destino() const
    {
        TImpressoraTexto::Destino d;
        d.saida = m_fila->isChecked()      ? TImpressoraTexto::Saida::Fila
                  : m_arquivo->isChecked() ? TImpressoraTexto::Saida::Arquivo
                                           : TImpressoraTexto::Saida::Grafica;
        d.fila = m_eFila->text().trimmed();
        d.caminho = m_eCaminho->text().trimmed();
        d.impressora = m_eImpressora->currentText();
        return d;
    }

    void accept() override
    {
        const TImpressoraTexto::Destino d = destino();
        if (d.saida == TImpressoraTexto::Saida::Fila && !TImpressoraTexto::FilaValida(d.fila)) {
            msg::warning(QCoreApplication::translate("TImpressoraTexto", "Nome de fila de impressão inválido."));
            return;
        }
        if (d.saida == TImpressoraTexto::Saida::Arquivo && d.caminho.isEmpty()) {
            msg::warning(QCoreApplication::translate("TImpressoraTexto", "Informe o arquivo ou dispositivo."));
            return;
        }
        QDialog::accept();
    }

private:
    template <class W>
    W* nova(const char* nome, const QString& texto = {})
    {
        W* w = new W(this);
        w->setObjectName(QLatin1String(nome));
        if constexpr (std::is_same_v<W, QRadioButton>)
            w->setText(texto);
        return w;
    }
    QRadioButton* m_fila;
    QRadioButton* m_arquivo;
    QRadioButton* m_grafica;
    QLineEdit* m_eFila;
    QLineEdit* m_eCaminho;
    QComboBox* m_eImpressora;
};

} // namespace

TImpressoraTexto::TImpressoraTexto() : m_destino(DestinoSalvo()) {}

QString TImpressoraTexto::Translitera(const QString& texto)
{
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f)
            out += u' ';
        else if (u > 0x7e)
            out += u == 0xba || u == 0xb0 ? u'o' : u == 0xaa ? u'a' : u'?';
        else
            out += c;
    }
    return out;
}

bool TImpressoraTexto::FilaValida(const QString& fila)
{
    if (fila.startsWith(u'-'))
        return false;
    for (QChar c : fila)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == u'/' || c == u'#' || c == u'\\')
            return false;
    return true;
}

TImpressoraTexto::Destino TImpressoraTexto::DestinoSalvo()
{
    const auto s = preferencias();
    Destino d;
    const QString saida = s->value(QStringLiteral("impressora_texto/saida")).toString();
    d.saida = saida == QLatin1String("fila")      ? Saida::Fila
              : saida == QLatin1String("arquivo") ? Saida::Arquivo
                                                  : Saida::Grafica;
    d.fila = s->value(QStringLiteral("impressora_texto/fila")).toString();
    d.caminho = s->value(QStringLiteral("impressora_texto/caminho")).toString();
    d.impressora = s->value(QStringLiteral("impressora_texto/impressora")).toString();
    return d;
}

void TImpressoraTexto::SalvaDestino(const Destino& d)
{
    const auto s = preferencias();
    s->setValue(QStringLiteral("impressora_texto/saida"),
                d.saida == Saida::Fila      ? QStringLiteral("fila")
                : d.saida == Saida::Arquivo ? QStringLiteral("arquivo")
                                            : QStringLiteral("grafica"));
    s->setValue(QStringLiteral("impressora_texto/fila"), d.fila);
    s->setValue(QStringLiteral("impressora_texto/caminho"), d.caminho);
    s->setValue(QStringLiteral("impressora_texto/impressora"), d.impressora);
}

void TImpressoraTexto::Abrir()
{
    m_paginas.clear();
    m_aberto = true;
    NovaPagina();
}

void TImpressoraTexto::NovaPagina()
{
    m_paginas.emplace_back(Pagina(std::max(1, m_linhas)));
    if (OnNovaPagina)
        OnNovaPagina(*this);
}

TImpressoraTexto::Linha& TImpressoraTexto::linha(int n)
{
    if (!m_aberto || m_paginas.empty())
        Abrir();
    Pagina& p = m_paginas.back();
    if (n < 1)
        n = 1;
    if (n > int(p.size()))
        p.resize(n);
    return p[n - 1];
}

void TImpressoraTexto::Imp(int l, int coluna, const QString& texto)
{
    Imp(l, coluna, texto, m_padrao);
}

void TImpressoraTexto::Imp(int l, int coluna, const QString& texto, Estilo estilo)
{
    Linha& li = linha(l);
    const QString t = Translitera(texto);
    const int inicio = std::max(1, coluna) - 1;
    const int fim = inicio + int(t.size());
    if (li.caracteres.size() < fim) {
        li.caracteres = li.caracteres.leftJustified(fim, u' ');
        li.estilos.resize(fim, Normal);
    }
    for (int i = 0; i < t.size(); ++i) {
        li.caracteres[inicio + i] = t[i];
        li.estilos[inicio + i] = estilo;
    }
}

void TImpressoraTexto::ImpD(int l, int colunaFinal, const QString& texto, Estilo estilo)
{
    Imp(l, std::max(1, colunaFinal - int(texto.size()) + 1), texto, estilo);
}

QString TImpressoraTexto::Texto(int pagina, int l) const
{
    const Pagina& p = m_paginas.at(pagina - 1);
    if (l < 1 || l > int(p.size()))
        return QString();
    QString s = p[l - 1].caracteres;
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

TImpressoraTexto::Estilo TImpressoraTexto::EstiloEm(int pagina, int l, int coluna) const
{
    const Pagina& p = m_paginas.at(pagina - 1);
    if (l < 1 || l > int(p.size()))
        return Normal;
    const Linha& li = p[l - 1];
    if (coluna < 1 || coluna > int(li.estilos.size()) || li.caracteres[coluna - 1] == u' ')
        return Normal;
    return li.estilos[coluna - 1];
}

QByteArray TImpressoraTexto::EscP() const
{
    static const char ESC = 0x1b;
    QByteArray out;
    out += ESC;
    out += '@';
    out += ESC;
    out += 'C';
    out += char(std::clamp(m_linhas, 1, 127));
    for (const Pagina& p : m_paginas) {
        for (const Linha& li : p) {
            Estilo atual = Normal;
            const auto muda = [&](Estilo novo) {
                if ((novo & Negrito) != (atual & Negrito))
                    out += QByteArray(1, ESC) + ((novo & Negrito) ? 'E' : 'F');
                if ((novo & Comprimido) != (atual & Comprimido))
                    out += (novo & Comprimido) ? '\x0f' : '\x12';
                if ((novo & Expandido) != (atual & Expandido))
                    out += QByteArray(1, ESC) + 'W' + ((novo & Expandido) ? '\x01' : '\x00');
                atual = novo;
            };
            for (int i = 0; i < li.caracteres.size(); ++i) {
                const bool branco = li.caracteres[i] == u' ';
                // A blank keeps the style around it, so a run is not split.
                if (!branco)
                    muda(li.estilos[i]);
                out += char(li.caracteres[i].toLatin1());
            }
            muda(Normal);
            out += "\r\n";
        }
        out += '\x0c';
    }
    out += ESC;
    out += '@';
    return out;
}

bool TImpressoraTexto::Setup(QWidget* parent)
{
    TF_ConfiguraImpressora dialogo(m_destino, parent);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    m_destino = dialogo.destino();
    SalvaDestino(m_destino);
    return true;
}

void TImpressoraTexto::Fechar(bool imprime)
{
    const bool aberto = m_aberto;
    m_aberto = false;
    if (!imprime || !aberto)
        return;
    switch (m_destino.saida) {
    case Saida::Fila:
        enviaFila(EscP());
        break;
    case Saida::Arquivo:
        enviaArquivo(EscP());
        break;
    case Saida::Grafica:
        desenha();
        break;
    }
}

void TImpressoraTexto::enviaFila(const QByteArray& bytes) const
{
    if (!FilaValida(m_destino.fila))
        throw std::runtime_error(QCoreApplication::translate("TImpressoraTexto", "Nome de fila de impressão inválido.").toStdString());
    const platform::Command comando = platform::rawPrintCommand(m_destino.fila);
    QProcess lp;
    lp.start(comando.program, comando.arguments);
    if (!lp.waitForStarted(10000))
        throw std::runtime_error(QCoreApplication::translate("TImpressoraTexto", "Não foi possível enviar à fila de impressão: ").toStdString()
                                 + lp.errorString().toStdString());
    lp.write(bytes);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw std::runtime_error(QCoreApplication::translate("TImpressoraTexto", "A fila de impressão recusou o trabalho: ").toStdString()
                                 + QString::fromLocal8Bit(lp.readAllStandardError()).trimmed().toStdString());
}

void TImpressoraTexto::enviaArquivo(const QByteArray& bytes) const
{
    QFile f(m_destino.caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
        throw std::runtime_error((QCoreApplication::translate("TImpressoraTexto", "Não foi possível gravar em ") + m_destino.caminho + QStringLiteral(": ")
                                  + f.errorString())
                                     .toStdString());
}

void TImpressoraTexto::desenha() const
{
    QPrinter impressora(QPrinter::HighResolution);
    if (!m_destino.caminho.isEmpty()) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(m_destino.caminho);
    } else if (!m_destino.impressora.isEmpty()) {
        impressora.setPrinterName(m_destino.impressora);
    }
    impressora.setPageOrientation(QPageLayout::Portrait);
    impressora.setCopyCount(1);
    QPainter p;
    if (!p.begin(&impressora))
        throw std::runtime_error(QCoreApplication::translate("TImpressoraTexto", "Não foi possível abrir a impressora.").toStdString());
    const QRectF area = impressora.pageLayout().paintRectPixels(impressora.resolution());
    const qreal largura = area.width() / std::max(1, m_colunas);
    const qreal altura = area.height() / std::max(1, m_linhas);
    QFont base = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    base.setStyleHint(QFont::Monospace);
    base.setPixelSize(std::max(4, int(std::min(altura * 0.8, largura * 1.6))));
    bool primeira = true;
    for (const Pagina& pg : m_paginas) {
        if (!primeira)
            impressora.newPage();
        primeira = false;
        for (int l = 0; l < int(pg.size()); ++l) {
            const Linha& li = pg[l];
            for (int c = 0; c < li.caracteres.size(); ++c) {
                if (li.caracteres[c] == u' ')
                    continue;
                QFont f = base;
                f.setBold(li.estilos[c] & Negrito);
                if (li.estilos[c] & Comprimido)
                    f.setStretch(59); // 10 cpi to 17 cpi
                if (li.estilos[c] & Expandido)
                    f.setStretch(200);
                p.setFont(f);
                p.drawText(QRectF(c * largura, l * altura, largura * 2, altura), Qt::AlignLeft | Qt::AlignVCenter,
                           QString(li.caracteres[c]));
            }
        }
    }
    p.end();
}
