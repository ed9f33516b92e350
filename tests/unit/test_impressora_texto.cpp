// The text printer job's outputs: raw bytes that put every character on its
// grid cell, one form per page, PDF pages of the grid's own size with each
// line on one baseline, files never replaced without asking, and devices
// and pipes that cannot hang the gate.
#include "forms/base/impressoratexto.h"
#include "session/messages.h"
#include "support/escp.h"
#include "support/leituraqr.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef TALMO_HAVE_QTPDF
#include <QPdfDocument>
#include <QPdfSelection>
#endif

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

using E = TImpressoraTexto;

// A page like the order's ticket: bold labels in a compressed job, values
// after them, a rule, a text on the form's very last line.
void ticketDeTeste(TImpressoraTexto& rd, int linhas, int colunas, E::Estilo padrao)
{
    rd.setTamanhoPagina(linhas);
    rd.setColunas(colunas);
    rd.setEstiloPadrao(padrao);
    rd.OnNovaPagina = [](TImpressoraTexto& r) {
        r.Imp(2, 1, "Peso Bruto", E::Negrito);
        r.Imp(2, 20, "Kg", E::Negrito);
        r.Imp(3, 1, QString(30, u'_'), E::Normal);
    };
    rd.Abrir();
    rd.Imp(2, 12, "25.000", rd.EstiloPadrao());
    rd.Imp(4, 5, "Liquido", E::Negrito);
    rd.Imp(4, 14, "14.999,50", E::Negrito | E::Comprimido);
    rd.Imp(4, 24, "fim", rd.EstiloPadrao());
    rd.Imp(linhas, 1, "ultima", rd.EstiloPadrao());
}

msg::Script responde(QMessageBox::StandardButton b)
{
    return [b](const msg::Shown&) { return b; };
}

} // namespace

class TestImpressoraTexto : public QObject {
    Q_OBJECT
    QTemporaryDir pasta;

private slots:
    void init()
    {
        msg::clearLog();
        msg::setScript(responde(QMessageBox::Yes));
    }
    void cleanup() { msg::clearScript(); }

    // Raw bytes of jobs in both pitches, mixing bold, compressed and normal
    // pieces on a line: decoded as a strict printer would, every character
    // sits on its grid column, and each page is one form.
    void rawBytesFollowTheGrid_data()
    {
        QTest::addColumn<int>("padrao");
        QTest::addColumn<int>("paginas");
        QTest::newRow("17 cpi, one page") << int(E::Comprimido) << 1;
        QTest::newRow("10 cpi, one page") << int(E::Normal) << 1;
        QTest::newRow("17 cpi, two pages") << int(E::Comprimido) << 2;
    }
    void rawBytesFollowTheGrid()
    {
        QFETCH(int, padrao);
        QFETCH(int, paginas);
        TImpressoraTexto rd;
        ticketDeTeste(rd, 12, 40, E::Estilo(padrao));
        for (int p = 1; p < paginas; ++p) {
            rd.NovaPagina();
            rd.Imp(5, 3, "outra", E::Negrito);
        }
        const escp::Impressao r = escp::le(rd.EscP());
        QCOMPARE(r.erros, QStringList());
        QVERIFY(r.formAntesDoTexto);
        QCOMPARE(r.tamanhoForm, 12);
        QCOMPARE(r.forms, paginas);
        QCOMPARE(escp::diferenca(r.caracteres, escp::esperado(rd)), QString());
        // The text on the form's last line is printed on that line of the
        // first form, not on the next one.
        QVERIFY(std::any_of(r.caracteres.begin(), r.caracteres.end(),
                            [](const escp::Caractere& c) { return c.pagina == 1 && c.linha == 12 && c.c == 'u'; }));
    }

    // The page of a graphical ticket is the grid (columns at its pitch, six
    // lines an inch) and the text of each line sits on one baseline, at
    // its columns.
    void pdfPageIsTheGrid_data()
    {
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("colunas");
        QTest::addColumn<int>("padrao");
        QTest::newRow("order ticket, 80 x 36 at 17 cpi") << 36 << 80 << int(E::Comprimido);
        QTest::newRow("receipt ticket A, 80 x 25 at 17 cpi") << 25 << 80 << int(E::Comprimido);
        QTest::newRow("receipt ticket B, 40 x 31 at 10 cpi") << 31 << 40 << int(E::Normal);
    }
    void pdfPageIsTheGrid()
    {
#ifndef TALMO_HAVE_QTPDF
        QSKIP("built without Qt PDF");
#else
        QFETCH(int, linhas);
        QFETCH(int, colunas);
        QFETCH(int, padrao);
        const QString arquivo = pasta.filePath(QStringLiteral("grade_%1_%2.pdf").arg(linhas).arg(colunas));
        QFile::remove(arquivo);
        TImpressoraTexto rd;
        rd.setDestino({E::Saida::Grafica, {}, arquivo, {}});
        ticketDeTeste(rd, linhas, colunas, E::Estilo(padrao));
        rd.Fechar();
        QPdfDocument pdf;
        QCOMPARE(pdf.load(arquivo), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 1);
        const double cpi = padrao & E::Comprimido ? 17.0 : 10.0;
        const QSizeF tamanho = pdf.pagePointSize(0);
        QVERIFY2(qAbs(tamanho.width() - colunas / cpi * 72) < 1.0, qPrintable(QString::number(tamanho.width())));
        QVERIFY2(qAbs(tamanho.height() - linhas / 6.0 * 72) < 1.0, qPrintable(QString::number(tamanho.height())));
        const double celula = 72 / cpi;
        // Capital letters and digits end on the baseline: on each line they
        // end at the same height, whatever their style, and the lines are
        // 12 points apart; each starts in its own column.
        const QString texto = pdf.getAllText(0).text();
        QVERIFY(texto.contains("Peso Bruto"));
        QVERIFY(texto.contains("14.999,50"));
        const auto caixa = [&](const QString& pedaco, int i) {
            const int inicio = texto.indexOf(pedaco);
            return pdf.getSelectionAtIndex(0, inicio + i, 1).boundingRectangle();
        };
        struct Ponto {
            QString pedaco;
            int i;
            int linha;
            int coluna;
        };
        const QList<Ponto> pontos{
            {"Peso Bruto", 0, 2, 1}, {"Kg", 0, 2, 20},        {"25.000", 0, 2, 12}, {"25.000", 5, 2, 17},
            {"Liquido", 0, 4, 5},    {"14.999,50", 0, 4, 14}, {"fim", 0, 4, 24},
        };
        // A compressed piece keeps its own pitch, not spread over the cells.
        if (!(padrao & E::Comprimido)) {
            const QRectF zero = caixa("14.999,50", 8);
            QVERIFY(qAbs(zero.left() - (13 * celula + 8 * 72 / 17.0)) < 1.0);
        }
        for (const Ponto& p : pontos) {
            const QRectF r = caixa(p.pedaco, p.i);
            const QString onde = p.pedaco + QStringLiteral("[%1]: ").arg(p.i) + QString::number(r.left()) + u','
                + QString::number(r.bottom());
            QVERIFY2(qAbs(r.bottom() - caixa("Peso Bruto", 0).bottom() - (p.linha - 2) * 12.0) < 0.6, qPrintable(onde));
            QVERIFY2(r.left() >= (p.coluna - 1) * celula - 0.3 && r.right() <= p.coluna * celula + 0.3,
                     qPrintable(onde));
        }
#endif
    }

    // A QR code placed on the page is drawn on the graphical output, where
    // a reader gets its text back, and leaves the raw bytes as they were.
    void qrCodeOnTheGraphicalOutputOnly_data()
    {
        QTest::addColumn<int>("padrao");
        QTest::addColumn<int>("linhas"); // the square's height
        QTest::addColumn<QString>("texto");
        QTest::newRow("ticket code, 17 cpi") << int(E::Comprimido) << 6 << "901-ABCDEF12";
        QTest::newRow("ticket code, 10 cpi, smaller") << int(E::Normal) << 4 << "12345678-0A1B2C3D";
        QTest::newRow("a longer text") << int(E::Comprimido) << 8 << QString(70, u'X') + "-fim";
    }
    void qrCodeOnTheGraphicalOutputOnly()
    {
        QFETCH(int, padrao);
        QFETCH(int, linhas);
        QFETCH(QString, texto);
        const QString arquivo = pasta.filePath(QStringLiteral("qr_%1.pdf").arg(QTest::currentDataTag()));
        QFile::remove(arquivo);
        TImpressoraTexto sem;
        ticketDeTeste(sem, 25, 80, E::Estilo(padrao));
        TImpressoraTexto rd;
        rd.setDestino({E::Saida::Grafica, {}, arquivo, {}});
        ticketDeTeste(rd, 25, 80, E::Estilo(padrao));
        rd.ImpQr(10, 50, linhas, texto);
        QCOMPARE(rd.Qrs(1).size(), size_t(1));
        QCOMPARE(rd.Qrs(1)[0].texto, texto);
        QCOMPARE(rd.EscP(), sem.EscP());
        QCOMPARE(rd.Texto(1, 10), QString());
        rd.Fechar();
        QCOMPARE(leituraqr::doPdf(arquivo), QStringList{texto});
        // Without one, nothing a reader takes for a code.
        const QString semQr = pasta.filePath(QStringLiteral("semqr_%1.pdf").arg(QTest::currentDataTag()));
        QFile::remove(semQr);
        sem.setDestino({E::Saida::Grafica, {}, semQr, {}});
        sem.Fechar();
        QCOMPARE(leituraqr::doPdf(semQr), QStringList());
    }

    // A file that holds an earlier ticket is replaced only when the user
    // says so; "No" leaves it as it was and sends nothing.
    void anEarlierTicketIsNotOverwrittenWithoutAsking_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("substitui");
        QTest::newRow("raw, no") << false << false;
        QTest::newRow("raw, yes") << false << true;
        QTest::newRow("pdf, no") << true << false;
        QTest::newRow("pdf, yes") << true << true;
    }
    void anEarlierTicketIsNotOverwrittenWithoutAsking()
    {
        QFETCH(bool, pdf);
        QFETCH(bool, substitui);
        const QString arquivo = pasta.filePath(pdf ? "anterior.pdf" : "anterior.prn");
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("ticket anterior");
        }
        msg::setScript(responde(substitui ? QMessageBox::Yes : QMessageBox::No));
        TImpressoraTexto rd;
        rd.setDestino({pdf ? E::Saida::Grafica : E::Saida::Arquivo, {}, arquivo, {}});
        ticketDeTeste(rd, 12, 40, E::Comprimido);
        if (substitui)
            rd.Fechar();
        else
            QVERIFY_THROWS_EXCEPTION(msg::Abort, rd.Fechar());
        QCOMPARE(msg::log().size(), size_t(1));
        QCOMPARE(msg::log().front().kind, msg::Kind::Confirmation);
        QVERIFY(msg::log().front().text.contains(arquivo));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray conteudo = f.readAll();
        QCOMPARE(conteudo == "ticket anterior", !substitui);
        // A new file is written without a question.
        msg::clearLog();
        const QString novo = pasta.filePath(pdf ? "novo.pdf" : "novo.prn");
        QFile::remove(novo);
        TImpressoraTexto rd2;
        rd2.setDestino({pdf ? E::Saida::Grafica : E::Saida::Arquivo, {}, novo, {}});
        ticketDeTeste(rd2, 12, 40, E::Comprimido);
        rd2.Fechar();
        QCOMPARE(msg::log().size(), size_t(0));
        QVERIFY(QFileInfo(novo).size() > 0);
    }

    // A pipe nobody reads would hang the gate on open: refused at once,
    // with a message, for both outputs.
    void aPipeIsRefused_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("raw") << false;
        QTest::newRow("pdf") << true;
    }
    void aPipeIsRefused()
    {
        QFETCH(bool, pdf);
        const QString fifo = pasta.filePath(pdf ? "fila.pdf" : "fila.prn");
        QFile::remove(fifo);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        TImpressoraTexto rd;
        rd.setDestino({pdf ? E::Saida::Grafica : E::Saida::Arquivo, {}, fifo, {}});
        ticketDeTeste(rd, 12, 40, E::Comprimido);
        try {
            rd.Fechar();
            QFAIL("a pipe was written");
        } catch (const std::runtime_error& e) {
            QVERIFY2(QString::fromStdString(e.what()).contains(fifo), e.what());
        }
    }

    // A device that takes no more bytes (a printer offline: here a
    // terminal whose other end reads nothing and has stopped the output)
    // is given up when the time limit runs out, with a message; a device
    // that takes them gets the whole job.
    void aDeviceThatDoesNotTakeTheJobTimesOut()
    {
        int mestre = -1, escravo = -1;
        char nome[256] = {};
        QCOMPARE(::openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
        auto fecha = qScopeGuard([&] {
            ::close(mestre);
            ::close(escravo);
        });
        termios t{};
        ::tcgetattr(escravo, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(escravo, TCSANOW, &t);
        TImpressoraTexto rd;
        rd.setDestino({E::Saida::Arquivo, {}, QString::fromLocal8Bit(nome), {}});
        ticketDeTeste(rd, 12, 40, E::Comprimido);
        rd.Fechar();
        QByteArray lido(rd.EscP().size(), '\0');
        QCOMPARE(::read(mestre, lido.data(), size_t(lido.size())), ssize_t(lido.size()));
        QCOMPARE(lido, rd.EscP());
        QCOMPARE(msg::log().size(), size_t(0)); // a device is not a file to replace

        // Output stopped: nothing is taken any more.
        QCOMPARE(::tcflow(escravo, TCOOFF), 0);
        const int cheio = ::open(nome, O_WRONLY | O_NONBLOCK);
        QVERIFY(cheio >= 0);
        QByteArray bloco(4096, 'x');
        while (::write(cheio, bloco.constData(), size_t(bloco.size())) > 0) { }
        ::close(cheio);
        rd.setTempoLimite(0);
        rd.Abrir();
        rd.Imp(1, 1, "parado");
        try {
            rd.Fechar();
            QFAIL("the stopped device took the job");
        } catch (const std::runtime_error& e) {
            QVERIFY2(QString::fromStdString(e.what()).contains(QString::fromLocal8Bit(nome)), e.what());
        }
    }
};

QTEST_MAIN(TestImpressoraTexto)
#include "test_impressora_texto.moc"
