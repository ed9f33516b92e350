/*
 * Puts one object after another at a single path, calls the weighbridge reader on it and checks
 * both the answer and what is left on disk. Qt Test runs init before each table row, so the folder
 * is empty when le builds what the row's montagem asks for. A refusal must come with a reason, and
 * the object must still be there. The last test drives the form used by screens, where a refusal
 * turns into a logged message and an exception.
 */
#include "scale/arquivobalanca.h"
#include "session/messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The weighbridge file: only a small regular file gives a weight, and only a
// file that gave one is deleted.
class TestArquivoBalanca : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString caminho() const { return dir.filePath(QStringLiteral("peso.txt")); }

    // The file closes when f goes out of scope, so the content is on disk before the reader opens
    // it. Truncate matters to avisaEAborta, which writes the same name twice.
    void escreve(const QString& nome, const QByteArray& conteudo)
    {
        QFile f(dir.filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }

private slots:
    void init()
    {
        // Each case builds its own file at the same path.
        QDir d(dir.path());
        // QDir::System makes the listing include named pipes and links whose target is gone;
        // without it the pipe of one row would still hold the path in the next.
        for (const QString& n : d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            const QString p = d.filePath(n);
            // isDir follows links, so a link to a folder would pass the first test alone. The
            // second test sends it to QFile::remove, which drops the link and leaves its target.
            if (QFileInfo(p).isDir() && !QFileInfo(p).isSymLink())
                QDir(p).removeRecursively();
            else
                QFile::remove(p);
        }
    }

    void le_data()
    {
        QTest::addColumn<QString>("montagem");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<bool>("lido");
        QTest::addColumn<QString>("peso");
        QTest::addColumn<QString>("linha");

        // Counting from 1, characters 4 to 9 are 001234; read as a number they lose the leading
        // zeros and give 1234.
        QTest::newRow("characters 4 to 9") << "arquivo" << QByteArray("ABC001234XYZ") << true << "1234"
                                           << "ABC001234XYZ";
        // The slice is "012,5 ", with a decimal comma and a trailing blank, and gives 12.5. The
        // kept line has neither CR nor LF, and 999999 on the second line plays no part.
        QTest::newRow("first line only, CRLF")
            << "arquivo" << QByteArray("ABC012,5 X\r\nABC999999\r\n") << true << "12.5"
            << "ABC012,5 X";
        // Only characters 4 and 5 exist here, and they are enough for 77.
        QTest::newRow("short line takes what is there") << "arquivo" << QByteArray("PB 77") << true << "77"
                                                        << "PB 77";
        QTest::newRow("letters in the slice") << "arquivo" << QByteArray("ABC00X234XYZ") << false << ""
                                              << "";
        QTest::newRow("empty slice") << "arquivo" << QByteArray("ABC") << false << ""
                                     << "";
        QTest::newRow("empty file") << "arquivo" << QByteArray() << false << ""
                                    << "";
        // The file has 5013 bytes, and its first line alone would give 1234, so the size is the
        // reason for the refusal.
        QTest::newRow("too big") << "arquivo" << (QByteArray("ABC001234XYZ\n") + QByteArray(5000, 'x')) << false << ""
                                 << "";
        QTest::newRow("missing") << "nada" << QByteArray() << false << ""
                                 << "";
        QTest::newRow("directory") << "pasta" << QByteArray() << false << ""
                                   << "";
        QTest::newRow("symbolic link to a good file") << "link" << QByteArray("ABC001234XYZ") << false << ""
                                                      << "";
        // A plain open of a pipe for reading waits until somebody writes. A reader that opened it
        // before looking at its type would hang this row instead of failing it.
        QTest::newRow("named pipe") << "fifo" << QByteArray() << false << ""
                                    << "";
    }

    void le()
    {
        QFETCH(QString, montagem);
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, lido);
        QFETCH(QString, peso);
        QFETCH(QString, linha);

        QString alvo; // what a link points to, which must survive too
        if (montagem == QLatin1String("arquivo")) {
            escreve(QStringLiteral("peso.txt"), conteudo);
        } else if (montagem == QLatin1String("pasta")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("peso.txt")));
        } else if (montagem == QLatin1String("link")) {
            escreve(QStringLiteral("alvo.txt"), conteudo);
            alvo = dir.filePath(QStringLiteral("alvo.txt"));
            QVERIFY(QFile::link(alvo, caminho()));
        } else if (montagem == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(caminho()).constData(), 0600), 0);
        }

        QString motivo;
        const auto r = Rotinas::LeArquivoBalanca(caminho(), &motivo);
        // A mismatch returns from the test here, so r is dereferenced below only when it holds a
        // value.
        QCOMPARE(r.has_value(), lido);
        if (lido) {
            QCOMPARE(r->peso.toString(), peso);
            QCOMPARE(r->linha, linha);
            QVERIFY2(!QFileInfo::exists(caminho()), "a file that gave its weight is deleted");
        } else {
            QVERIFY(!motivo.isEmpty());
            // exists() follows a link and isSymLink() looks at the link itself, so the pair also
            // holds for a link that has lost its target. The missing-file row has nothing to keep.
            if (montagem != QLatin1String("nada"))
                QVERIFY2(QFileInfo(caminho()).exists() || QFileInfo(caminho()).isSymLink(), "a refused file is kept");
            if (!alvo.isEmpty())
                QVERIFY(QFileInfo::exists(alvo));
        }
    }

    // The screens' form: the warning, then the silent abort; the file stays.
    void avisaEAborta()
    {
        escreve(QStringLiteral("peso.txt"), QByteArray("ABC00X234XYZ"));
        msg::clearLog();
        // The script supplies the answer to the message, so the test does not wait for a person to
        // press a button.
        msg::setScript([](const msg::Shown&) { return QMessageBox::Ok; });
        QVERIFY_THROWS_EXCEPTION(msg::Abort, Rotinas::LeArquivoBalancaOuAvisa(caminho()));
        msg::clearScript();
        QCOMPARE(int(msg::log().size()), 1);
        QCOMPARE(msg::log().front().text, QStringLiteral("Problemas com a balança! Verifique ou tente novamente!"));
        QCOMPARE(msg::log().front().kind, msg::Kind::Warning);
        QVERIFY(QFileInfo::exists(caminho()));

        // The refused file is still at the path and is overwritten. The new line has exactly nine
        // characters, so the slice 000500 ends with it.
        escreve(QStringLiteral("peso.txt"), QByteArray("ABC000500"));
        // Drops the warning of the first half, so the empty log checked below speaks for the
        // second call alone.
        msg::clearLog();
        QCOMPARE(Rotinas::LeArquivoBalancaOuAvisa(caminho()).peso.toString(), QStringLiteral("500"));
        QVERIFY(msg::log().empty());
        QVERIFY(!QFileInfo::exists(caminho()));
    }
};

QTEST_MAIN(TestArquivoBalanca)
#include "test_arquivo_balanca.moc"
