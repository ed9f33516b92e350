/*
 * Keeps a ticket in memory as a grid of character cells and, on closing, sends its pages to one of
 * three outputs. Text passes through Translitera into the last page of m_paginas, while QR codes
 * go into m_qrs, which has one list per page and grows with it in NovaPagina. Fechar chooses by
 * m_destino: EscP turns the grid into printer bytes for a queue, a device or a file, or desenha
 * paints the same grid with QPainter. The destination starts as the one saved in the user's
 * settings, and Setup can change it, which counts only if done before Fechar.
 */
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
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QFormLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <qplatformdefs.h>
#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each caller gets its own QSettings, whose destructor writes pending changes, so a saved value
// reaches the file when the caller's pointer goes out of scope.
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
        m_fila = nova<QRadioButton>(
            "RB_Fila", QCoreApplication::translate("TImpressoraTexto", "Fila da impressora do sistema (texto)"));
        m_arquivo = nova<QRadioButton>(
            "RB_Arquivo", QCoreApplication::translate("TImpressoraTexto", "Arquivo ou dispositivo (texto)"));
        m_grafica = nova<QRadioButton>(
            "RB_Grafica", QCoreApplication::translate("TImpressoraTexto", "Impressora gráfica ou arquivo PDF"));
        m_eFila = nova<QLineEdit>("E_Fila");
        m_eCaminho = nova<QLineEdit>("E_Caminho");
        m_eImpressora = nova<QComboBox>("E_Impressora");
        // The empty first entry stands for the default printer. It also stays selected when the
        // remembered printer is not in the list, because setCurrentText on a list that cannot be
        // edited ignores a text it does not find.
        m_eImpressora->addItem(QString());
        m_eImpressora->addItems(QPrinterInfo::availablePrinterNames());
        // The group keeps exactly one of the three buttons checked, which lets destino() test two
        // of them and take the third as the remaining case.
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

        (d.saida == TImpressoraTexto::Saida::Fila          ? m_fila
             : d.saida == TImpressoraTexto::Saida::Arquivo ? m_arquivo
                                                           : m_grafica)
            ->setChecked(true);
        // All three fields are filled whatever the output, and destino() reads them all back, so
        // what was typed for one output is still remembered while another is chosen.
        m_eFila->setText(d.fila);
        m_eCaminho->setText(d.caminho);
        m_eImpressora->setCurrentText(d.impressora);
    }

    TImpressoraTexto::Destino destino() const
    {
        TImpressoraTexto::Destino d;
        d.saida = m_fila->isChecked() ? TImpressoraTexto::Saida::Fila
            : m_arquivo->isChecked()  ? TImpressoraTexto::Saida::Arquivo
                                      : TImpressoraTexto::Saida::Grafica;
        d.fila = m_eFila->text().trimmed();
        d.caminho = m_eCaminho->text().trimmed();
        d.impressora = m_eImpressora->currentText();
        return d;
    }

    // Returning before QDialog::accept keeps the dialog open with what was typed. Only the field
    // of the chosen output is checked: a bad queue name does not matter when a file is selected.
    // An empty queue name passes, as does the graphical output with neither path nor printer,
    // since both mean a default.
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
    // The dialog is the parent and so deletes the widget. The test must be made at compile time
    // because QComboBox has no setText; for anything but a radio button, texto is ignored.
    template <class W> W* nova(const char* nome, const QString& texto = {})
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

// m_padrao is not set here: a default-constructed QFlags holds no flag, which is Normal, so a new
// job has the 10-cpi grid.
TImpressoraTexto::TImpressoraTexto() : m_destino(DestinoSalvo()) { }

QString TImpressoraTexto::Translitera(const QString& texto)
{
    QString out;
    out.reserve(texto.size());
    // Form D splits a letter such as "í" into "i" and a combining accent, and the accent is then
    // dropped. The letter therefore still takes one cell, and columns counted on the accented text
    // hold.
    for (QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char16_t u = c.unicode();
        // A control character becomes a blank, since EscP would otherwise pass an ESC or a form
        // feed inside a text to the printer as a command. The ordinal signs and the degree sign
        // are not split by form D and get their letters here; whatever else lies outside ASCII
        // becomes a question mark, so "nº 5 €" gives "no 5 ?".
        if (u < 0x20 || u == 0x7f)
            out += u' ';
        else if (u > 0x7e)
            out += u == 0xba || u == 0xb0 ? u'o' : u == 0xaa ? u'a' : u'?';
        else
            out += c;
    }
    return out;
}

// The name ends up in the arguments of a command, where a leading dash would read as an option.
// Blanks, control characters, slash, backslash and # are refused anywhere in it. An empty name is
// valid and means the default queue: "hp-2" and "" pass, "-hp" and "sala 2" do not.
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
    // Anything but the two known words, a missing key included, selects the graphical output, the
    // same default Destino has.
    d.saida = saida == QLatin1String("fila") ? Saida::Fila
        : saida == QLatin1String("arquivo")  ? Saida::Arquivo
                                             : Saida::Grafica;
    d.fila = s->value(QStringLiteral("impressora_texto/fila")).toString();
    d.caminho = s->value(QStringLiteral("impressora_texto/caminho")).toString();
    d.impressora = s->value(QStringLiteral("impressora_texto/impressora")).toString();
    return d;
}

void TImpressoraTexto::SalvaDestino(const Destino& d)
{
    const auto s = preferencias();
    // The output is stored as a word, not as the enum's number, so reordering Saida does not
    // change what is already saved. The words must match those DestinoSalvo compares with.
    s->setValue(QStringLiteral("impressora_texto/saida"),
                d.saida == Saida::Fila          ? QStringLiteral("fila")
                    : d.saida == Saida::Arquivo ? QStringLiteral("arquivo")
                                                : QStringLiteral("grafica"));
    s->setValue(QStringLiteral("impressora_texto/fila"), d.fila);
    s->setValue(QStringLiteral("impressora_texto/caminho"), d.caminho);
    s->setValue(QStringLiteral("impressora_texto/impressora"), d.impressora);
}

// Starts over: the pages of an earlier job, readable until now, are dropped here.
void TImpressoraTexto::Abrir()
{
    m_paginas.clear();
    m_qrs.clear();
    // Must be set before NovaPagina: its handler usually calls Imp, and linha() would find the job
    // closed and call Abrir again, without end.
    m_aberto = true;
    NovaPagina();
}

// The page and its QR list are added before the handler runs, because the handler writes to the
// last page. Call this on an open job: on a closed one, the next Imp reopens it and drops the page
// just added.
void TImpressoraTexto::NovaPagina()
{
    m_paginas.emplace_back(Pagina(std::max(1, m_linhas)));
    m_qrs.emplace_back();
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

void TImpressoraTexto::Imp(int l, int coluna, const QString& texto) { Imp(l, coluna, texto, m_padrao); }

void TImpressoraTexto::Imp(int l, int coluna, const QString& texto, Estilo estilo)
{
    Linha& li = linha(l);
    const QString t = Translitera(texto);
    // Columns count from 1 and indexes from 0; a column below 1 is taken as 1.
    const int inicio = std::max(1, coluna) - 1;
    const int fim = inicio + int(t.size());
    // Lines grow only as far as their texts need. "4711" at column 11 of an empty line has inicio
    // 10 and fim 14, so ten blanks are put in front of it. Characters and styles must keep the
    // same length, since EscP and desenha read both with one index.
    if (li.caracteres.size() < fim) {
        li.caracteres = li.caracteres.leftJustified(fim, u' ');
        li.estilos.resize(fim, Normal);
    }
    // Blanks inside texto are written too, so they erase what the cells held.
    for (int i = 0; i < t.size(); ++i) {
        li.caracteres[inicio + i] = t[i];
        li.estilos[inicio + i] = estilo;
    }
}

void TImpressoraTexto::ImpQr(int l, int coluna, int linhas, const QString& texto)
{
    linha(l); // opens the job when it is not open yet
    // m_qrs.back() belongs to the page linha() has just made available. The lower bounds of 1 keep
    // desenha from placing a code off the sheet's left or top edge.
    m_qrs.back().push_back({std::max(1, l), std::max(1, coluna), std::max(1, linhas), texto});
}

// "1.234,00" has 8 characters, so ending at column 43 it starts at 43 - 8 + 1 = 36. Ten characters
// ending at column 4 would start at -5; they start at 1 instead and run to column 10.
void TImpressoraTexto::ImpD(int l, int colunaFinal, const QString& texto, Estilo estilo)
{
    Imp(l, std::max(1, colunaFinal - int(texto.size()) + 1), texto, estilo);
}

// A page that does not exist throws std::out_of_range, while a line outside the page just reads as
// empty.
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

// Imp stores a style for blanks as well, but no mark is printed there, so a blank written in bold
// still answers Normal. Pages and lines out of range behave as in Texto.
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
    // Horizontal positions in 1/120 inch: a pica character is 12 wide, a
    // condensed one 7 (17.14 cpi, what the printers call 17); ESC $ counts
    // in 1/60 inch.
    const bool gradeComprimida = m_padrao & Comprimido;
    const int passoGrade = gradeComprimida ? 7 : 12;
    QByteArray out;
    // ESC @ resets the printer, so nothing an earlier job left switched on affects this one.
    out += ESC;
    out += '@';
    // Six lines per inch, then the form length in lines, so a form feed
    // moves to the top of the next ticket's form.
    out += ESC;
    out += '2';
    out += ESC;
    out += 'C';
    // The length travels as a single byte. A zero there would announce a length in inches instead
    // of lines, hence the lower bound; a page of 36 lines sends byte 36.
    out += char(std::clamp(m_linhas, 1, 127));
    out += ESC;
    // Pica is selected before condensed because condensed narrows the pitch in force: 0x0f turns
    // it on, giving about 17 cpi from 10, and 0x12 turns it off.
    out += 'P';
    out += gradeComprimida ? '\x0f' : '\x12';

    for (const Pagina& p : m_paginas) {
        // Finds the last line with text, so that the blank ones below it are left to the form
        // feed. On a blank page ultima stays -1, no line is sent, and the form feed alone uses up
        // the form.
        int ultima = -1;
        for (int l = 0; l < int(p.size()); ++l)
            if (!p[l].caracteres.trimmed().isEmpty())
                ultima = l;
        for (int l = 0; l <= ultima; ++l) {
            const Linha& li = p[l];
            // These mirror the printer's state at the start of a line, and the three calls after
            // the character loop bring it back to the same values. x follows the print head in
            // 1/120 inch, and the lambdas send a code only when its state changes.
            bool comprimido = gradeComprimida;
            bool enfatizado = false;
            bool duplo = false;
            int x = 0;
            const auto poeComprimido = [&](bool c) {
                if (c == comprimido)
                    return;
                out += c ? '\x0f' : '\x12';
                comprimido = c;
            };
            const auto poeEnfatizado = [&](bool e) {
                if (e == enfatizado)
                    return;
                out += QByteArray(1, ESC) + (e ? 'E' : 'F');
                enfatizado = e;
            };
            const auto poeDuplo = [&](bool d) {
                if (d == duplo)
                    return;
                out += QByteArray(1, ESC) + (d ? 'G' : 'H');
                duplo = d;
            };
            for (int i = 0; i < li.caracteres.size(); ++i) {
                const QChar c = li.caracteres[i];
                if (c == u' ') {
                    // A blank keeps the style around it; the next piece is
                    // placed by its column anyway.
                    out += ' ';
                    x += comprimido ? 7 : 12;
                    continue;
                }
                const Estilo e = li.estilos[i];
                const bool querComprimido = gradeComprimida || (e & Comprimido);
                const bool negrito = e & Negrito;
                // Emphasised print cancels condensed on many printers, so
                // bold condensed text is double-struck instead.
                if (querComprimido)
                    poeEnfatizado(false);
                // The order keeps emphasised and condensed from being on together: emphasised goes
                // off before condensed comes on, and condensed goes off before emphasised comes
                // on.
                poeComprimido(querComprimido);
                poeEnfatizado(negrito && !querComprimido);
                poeDuplo(negrito && querComprimido);
                // A piece (non-blank characters of one style) starts on its
                // column; inside it the characters follow at their own pitch.
                const bool inicioPedaco = i == 0 || li.caracteres[i - 1] == u' ' || li.estilos[i - 1] != e;
                const int alvo = i * passoGrade;
                // On the 10-cpi grid, five condensed characters and a blank leave x at 6 * 7 = 42,
                // while the seventh column starts at 6 * 12 = 72, so the head is sent to 72 / 2 =
                // 36. Halving loses nothing, as alvo is a multiple of 12 there. In a compressed
                // job x and alvo both advance by 7 per character and stay equal, so no move is
                // sent.
                if (inicioPedaco && x != alvo) {
                    const int n = alvo / 2;
                    out += ESC;
                    out += '$';
                    // The position goes as two bytes, low one first: column 61 is at 60 * 12 / 2 =
                    // 360, sent as 0x68 0x01.
                    out += char(n & 0xff);
                    out += char((n >> 8) & 0xff);
                    x = alvo;
                }
                // Translitera left only printable ASCII in the grid, so each cell is exactly one
                // byte.
                out += char(c.toLatin1());
                x += comprimido ? 7 : 12;
            }
            poeEnfatizado(false);
            poeDuplo(false);
            poeComprimido(gradeComprimida);
            // The last line ends without a line feed: the form feed alone
            // moves on, so a text on the form's last line feeds no blank form.
            out += l < ultima ? "\r\n" : "\r";
        }
        out += '\x0c';
    }
    // Resets the printer again so that the form length and pitch set above do not carry over to
    // the next job.
    out += ESC;
    out += '@';
    return out;
}

// Cancelling changes neither m_destino nor the settings. Accepting saves the choice at once,
// before anything is printed.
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
    // Closed before sending, so the job stays closed even when the output throws, and a second
    // Fechar sends nothing. The pages are kept for reading.
    m_aberto = false;
    if (!imprime || !aberto)
        return;
    switch (m_destino.saida) {
    case Saida::Fila: enviaFila(EscP()); break;
    case Saida::Arquivo: enviaArquivo(EscP()); break;
    case Saida::Grafica: desenha(); break;
    }
}

void TImpressoraTexto::enviaFila(const QByteArray& bytes) const
{
    // Checked again here because setDestino and the saved settings set a queue name without
    // passing through the dialog.
    if (!FilaValida(m_destino.fila))
        throw std::runtime_error(
            QCoreApplication::translate("TImpressoraTexto", "Nome de fila de impressão inválido.").toStdString());
    const platform::Command comando = platform::rawPrintCommand(m_destino.fila);
    QProcess lp;
    lp.start(comando.program, comando.arguments);
    if (!lp.waitForStarted(10000))
        throw std::runtime_error(
            QCoreApplication::translate("TImpressoraTexto", "Não foi possível enviar à fila de impressão: ")
                .toStdString()
            + lp.errorString().toStdString());
    lp.write(bytes);
    // Closing the channel, once the buffered bytes are out, marks the end of the input. A program
    // that reads to the end would otherwise keep waiting until the limit below runs out.
    lp.closeWriteChannel();
    // Success means ending within 60 seconds, without a crash and with exit code 0. When the time
    // runs out, the exception destroys lp, and QProcess then kills the program if it is still
    // running.
    if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw std::runtime_error(
            QCoreApplication::translate("TImpressoraTexto", "A fila de impressão recusou o trabalho: ").toStdString()
            + QString::fromLocal8Bit(lp.readAllStandardError()).trimmed().toStdString());
}

namespace {

// The modules of a QR code (medium error correction, the smallest version
// that holds the text) as dark runs of each row, drawn as one rectangle
// each so that no seam shows between neighbouring modules.
void desenhaQr(QPainter& p, const QRectF& quadrado, const QString& texto)
{
    const QByteArray utf8 = texto.toUtf8();
    QRcode* qr = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
    // A text that cannot be encoded, for instance one too long for the largest version, leaves the
    // ticket without its code instead of stopping the print.
    if (!qr)
        return;
    auto libera = qScopeGuard([qr] { QRcode_free(qr); });
    // Four modules of quiet zone on each side, as readers expect.
    const int margem = 4;
    const int largura = qr->width;
    // The quiet zone counts in the width: a code of 21 modules divides the square by 21 + 8 = 29,
    // so a square 290 wide has modules of 10.
    const qreal modulo = quadrado.width() / (largura + 2 * margem);
    p.save();
    // Module edges rarely fall on whole pixels, and smoothing would turn them grey.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(quadrado, Qt::white);
    for (int y = 0; y < largura; ++y) {
        int x = 0;
        while (x < largura) {
            // Only the lowest bit of a module's byte says whether it is dark; the other bits
            // describe its role in the symbol. Seven dark modules from x = 0 become one rectangle
            // seven modules wide, starting four modules in from the edge.
            if (!(qr->data[y * largura + x] & 1)) {
                ++x;
                continue;
            }
            int fim = x;
            while (fim < largura && (qr->data[y * largura + fim] & 1))
                ++fim;
            p.fillRect(QRectF(quadrado.left() + (margem + x) * modulo, quadrado.top() + (margem + y) * modulo,
                              (fim - x) * modulo, modulo),
                       Qt::black);
            x = fim;
        }
    }
    p.restore();
}

// Gives the free functions the same translation context the methods use.
QString tr_(const char* texto) { return QCoreApplication::translate("TImpressoraTexto", texto); }

[[noreturn]] void recusa(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

// A file the job is about to write: refused when it is no file, asked about
// when it would replace one. False when there is nothing there yet.
bool confereArquivo(const QString& caminho)
{
    QT_STATBUF st;
    // Any failure of the call counts as nothing there; if the real cause is another, such as a
    // missing folder, opening the output fails and reports it.
    if (QT_STAT(QFile::encodeName(caminho).constData(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode))
        recusa(tr_("O destino %1 não é um arquivo comum: o ticket não foi gravado.").arg(caminho));
    // Declining leaves through msg::abort, so a return of true means the user agreed to the
    // replacement.
    if (!msg::confirm(tr_("O arquivo %1 já existe. Deseja substituí-lo?").arg(caminho)))
        msg::abort();
    return true;
}

} // namespace

void TImpressoraTexto::enviaArquivo(const QByteArray& bytes) const
{
    const QString& caminho = m_destino.caminho;
    const QByteArray nome = QFile::encodeName(caminho);
    QT_STATBUF st;
    // What the path names decides the rest: a character device is written as it is, an existing
    // plain file needs the user's consent, and a path with nothing there becomes a new file.
    const bool existe = QT_STAT(nome.constData(), &st) == 0;
    const bool dispositivo = existe && S_ISCHR(st.st_mode);
    if (existe && !dispositivo) {
        if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
            recusa(tr_("O destino %1 é um pipe ou socket, não uma impressora nem um arquivo: o ticket não foi enviado.")
                       .arg(caminho));
        if (S_ISBLK(st.st_mode))
            recusa(tr_("O destino %1 é um disco, não uma impressora: o ticket não foi enviado.").arg(caminho));
        confereArquivo(caminho);
    }
    // A device is opened without waiting for it (a port without carrier, a
    // printer switched off) and written only while it takes the bytes.
    const int flags = dispositivo ? (O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                                  : (O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // O_NOCTTY keeps a serial port from becoming the process's controlling terminal. For files,
    // O_NONBLOCK also keeps the open from hanging if a pipe has taken the name since it was looked
    // at. The mode 0644 applies only to a newly created file and is reduced by the umask.
    const int fd = ::open(nome.constData(), flags, 0644);
    if (fd < 0)
        recusa(tr_("Não foi possível gravar em ") + caminho + QStringLiteral(": ")
               + QString::fromLocal8Bit(strerror(errno)));
    auto fecha = qScopeGuard([fd] { ::close(fd); });
    if (!dispositivo) {
        // Whatever was there when it was looked at, only a plain file is written.
        QT_STATBUF aberto;
        if (QT_FSTAT(fd, &aberto) != 0 || !S_ISREG(aberto.st_mode))
            recusa(tr_("O destino %1 não é um arquivo comum: o ticket não foi gravado.").arg(caminho));
    }
    // One deadline covers the whole job and is looked at only when the device takes nothing. A
    // limit of zero or less has already expired, so the first write is still tried but the first
    // refusal ends the job.
    QDeadlineTimer prazo(std::max(0, m_tempoLimite));
    qsizetype escritos = 0;
    while (escritos < bytes.size()) {
        // A write may take only part of the bytes: if 4096 of 5000 go through, the next one offers
        // the remaining 904.
        const ssize_t n = ::write(fd, bytes.constData() + escritos, size_t(bytes.size() - escritos));
        if (n > 0) {
            escritos += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            recusa(tr_("Não foi possível gravar em ") + caminho + QStringLiteral(": ")
                   + QString::fromLocal8Bit(strerror(errno)));
        pollfd pfd{fd, POLLOUT, 0};
        // Waits at most a second at a time, then goes round and tries the write again, even if
        // poll reported nothing.
        const int espera = int(std::min<qint64>(prazo.remainingTime(), 1000));
        const int r = prazo.hasExpired() ? 0 : ::poll(&pfd, 1, espera);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 || (r > 0 && (pfd.revents & (POLLERR | POLLHUP | POLLNVAL))))
            recusa(tr_("O dispositivo %1 não aceitou o ticket.").arg(caminho));
        // The limit is shown with one decimal only when it is not a whole number of seconds: 15000
        // gives "15" and 2500 gives "2.5".
        if (r == 0 && prazo.hasExpired())
            recusa(tr_("O dispositivo %1 não respondeu em %2 segundos: o ticket não foi impresso por inteiro.")
                       .arg(caminho)
                       .arg(m_tempoLimite / 1000.0, 0, 'f', m_tempoLimite % 1000 ? 1 : 0));
    }
}

void TImpressoraTexto::desenha() const
{
    QPrinter impressora(QPrinter::HighResolution);
    // A path takes precedence over a printer name, and with both empty QPrinter keeps the system's
    // default printer. The question about an existing file comes before the painter begins,
    // because beginning already writes to the output.
    if (!m_destino.caminho.isEmpty()) {
        confereArquivo(m_destino.caminho);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(m_destino.caminho);
    } else if (!m_destino.impressora.isEmpty()) {
        impressora.setPrinterName(m_destino.impressora);
    }
    // The sheet is the grid: its columns at the job's pitch, six lines an inch.
    const double cpi = Cpi();
    // 80 columns at 10 cpi and 66 lines make a sheet of 8 by 11 inches.
    const QSizeF polegadas(std::max(1, m_colunas) / cpi, std::max(1, m_linhas) / 6.0);
    const QPageSize folha(polegadas, QPageSize::Inch, QStringLiteral("Ticket %1x%2").arg(m_colunas).arg(m_linhas),
                          QPageSize::ExactMatch);
    // With the full page and no margins, the painter's origin is the corner of the sheet, so cell
    // (1, 1) sits exactly there.
    impressora.setFullPage(true);
    impressora.setPageLayout(QPageLayout(folha, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    impressora.setCopyCount(1);
    QPainter p;
    if (!p.begin(&impressora))
        recusa(tr_("Não foi possível abrir a impressora."));
    const qreal dpi = impressora.resolution();
    const qreal altura = dpi / 6.0;
    // A font whose own advance is the cell, so a piece of text is drawn as
    // it is, neither spread nor squeezed.
    QFont base = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    base.setStyleHint(QFont::Monospace);
    base.setFixedPitch(true);
    base.setKerning(false);
    // Measures the advance of a digit at 1000 pixels, where rounding hardly counts, and scales the
    // font from it. With an advance of 0.6 of the size, 1200 dpi and 10 cpi, the cell is 120
    // pixels and the font 200. The floor of 0.1 avoids dividing by zero if the font reports no
    // width.
    const auto fonteDoPasso = [&](qreal passoCpi) {
        QFont f = base;
        f.setPixelSize(1000);
        const qreal avanco = QFontMetricsF(f, &impressora).horizontalAdvance(QLatin1Char('0')) / 1000.0;
        f.setPixelSize(std::max(1, qRound(dpi / passoCpi / std::max(0.1, avanco))));
        return f;
    };
    const QFont fonteGrade = fonteDoPasso(cpi);
    const QFont fonteComprimida = fonteDoPasso(17.0);
    const qreal largura = dpi / cpi;
    const QFontMetricsF metricas(fonteGrade, &impressora);
    // One baseline per line, whatever the styles on it.
    const qreal base0 = (altura - (metricas.ascent() + metricas.descent())) / 2 + metricas.ascent();
    bool primeira = true;
    for (size_t n = 0; n < m_paginas.size(); ++n) {
        const Pagina& pg = m_paginas[n];
        // Beginning the painter already opened the first sheet, so a new one is asked for only
        // from the second page on.
        if (!primeira)
            impressora.newPage();
        primeira = false;
        // Codes are drawn before the text because each one first fills its square with white,
        // which would wipe out characters already there.
        for (const Qr& qr : m_qrs[n])
            desenhaQr(
                p, QRectF((qr.coluna - 1) * largura, (qr.linha - 1) * altura, qr.linhas * altura, qr.linhas * altura),
                qr.texto);
        for (int l = 0; l < int(pg.size()); ++l) {
            const Linha& li = pg[l];
            const qreal y = l * altura + base0;
            int c = 0;
            while (c < li.caracteres.size()) {
                if (li.caracteres[c] == u' ') {
                    ++c;
                    continue;
                }
                // A piece: the characters up to the next blank or change of style.
                const Estilo e = li.estilos[c];
                int fim = c;
                while (fim < li.caracteres.size() && li.caracteres[fim] != u' ' && li.estilos[fim] == e)
                    ++fim;
                // In a compressed job the grid's own font already has the 17-cpi pitch; the
                // separate condensed font serves compressed pieces on the 10-cpi grid.
                QFont f = (e & Comprimido) && !(m_padrao & Comprimido) ? fonteComprimida : fonteGrade;
                f.setBold(e & Negrito);
                p.setFont(f);
                // Each piece is placed by its own column, so the narrower width of a compressed
                // piece does not shift what follows it.
                p.drawText(QPointF(c * largura, y), li.caracteres.mid(c, fim - c));
                c = fim;
            }
        }
    }
    if (!p.end())
        recusa(tr_("Não foi possível abrir a impressora."));
}
