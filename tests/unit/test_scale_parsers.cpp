/*
 * Feeds scale texts to the generic routine (TBalanca), the model routine and text helpers
 * (Rotinas) and the packet splitter (PacoteSerial), then compares what they report with expected
 * texts. Qt Test runs the private slots as tests; a slot ending in _data fills a table, and its
 * namesake runs once per row, fetching the columns by name. In the table-driven weight tests one
 * parser state takes the texts of a row in order, because weight, reading count and buffered text
 * carry over from one to the next. The following row starts from a new state, so rows do not
 * depend on each other.
 */
#include "scale/balanca.h"
#include "scale/formato.h"
#include "scale/pacote.h"
#include "scale/parametrizacao.h"
#include "scale/rotinas.h"

#include <QtTest>

// The weight parsers decide which weight goes on a legal ticket: each case
// feeds a sequence of scale texts and checks what every one of them gave.
class TestScaleParsers : public QObject {
    Q_OBJECT

    static QString estado(const Decimal& peso, bool estavel) { return peso.toString() + (estavel ? "/1" : "/0"); }

private slots:
    // --- Generic routine -----------------------------------------------------
    void generico_data()
    {
        // Positions are counted from 1: in "I 00100" position 1 is the stability character and
        // position 3 starts the five-character weight field. The column utiliza selects who
        // decides stability: 0 counts identical readings, 1 compares the stability character, and
        // 2 leaves the weight unstable.
        QTest::addColumn<int>("posEstab");
        QTest::addColumn<QString>("carEstab");
        QTest::addColumn<int>("posPeso");
        QTest::addColumn<int>("tamPeso");
        QTest::addColumn<int>("casas");
        QTest::addColumn<int>("utiliza");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QStringList>("esperado"); // weight/stable after each text

        // Readings decide: the count reaches 3 on the fourth identical reading.
        QTest::newRow("readings to stability")
            << 1 << "E" << 3 << 5 << 0 << 0 << 3 << QStringList{"I 00100", "I 00100", "I 00100", "I 00100", "I 00200"}
            << QStringList{"100/0", "100/0", "100/0", "100/1", "200/0"};
        // The character E is present and the readings are identical, yet neither helps: flag 0
        // ignores the character, and a count of 0 is never reached. The model routine treats a
        // count of 0 the opposite way, as its own row shows.
        QTest::newRow("count 0 never stable")
            << 1 << "E" << 3 << 5 << 0 << 0 << 0 << QStringList{"E 00100", "E 00100", "E 00100"}
            << QStringList{"100/0", "100/0", "100/0"};
        // With flag 1 the verdict belongs to the current text alone. The jump from 100 to 250 is
        // stable at once because of its E, and the count of 3 plays no part.
        QTest::newRow("stability character")
            << 1 << "E" << 3 << 5 << 0 << 1 << 3 << QStringList{"I 00100", "E 00100", "E 00250", "I 00250"}
            << QStringList{"100/0", "100/1", "250/1", "250/0"};
        // A flag of 2 matches neither method, so even an E on identical readings gives no stable
        // weight.
        QTest::newRow("other flag never stable")
            << 1 << "E" << 3 << 5 << 0 << 2 << 0 << QStringList{"E 00100", "E 00100"} << QStringList{"100/0", "100/0"};
        // Minus sign, letters and an empty field keep the previous weight,
        // and that repeated weight counts as an identical reading.
        QTest::newRow("malformed keeps previous and counts")
            << 1 << "E" << 3 << 5 << 0 << 0 << 3 << QStringList{"I 00100", "I -0100", "I 0A100", "I      ", "I 00300"}
            << QStringList{"100/0", "100/0", "100/0", "100/1", "300/0"};
        // ...and the stability character can declare that repeated weight stable.
        QTest::newRow("malformed stable by character")
            << 1 << "E" << 3 << 5 << 0 << 1 << 0 << QStringList{"E 00100", "E -0120", "I -0120"}
            << QStringList{"100/1", "100/1", "100/0"};
        // The expected 0/1 fits a parser that starts at weight 0: the first zero already equals
        // the kept weight and fills the count of 1. The 7 differs, so the count starts over and
        // stability is lost.
        QTest::newRow("first zero counts as identical")
            << 1 << "E" << 3 << 5 << 0 << 0 << 1 << QStringList{"I 00000", "I 00007"} << QStringList{"0/1", "7/0"};
        // The field 001.250 holds the digits 001250, and three implied places make that 1250 /
        // 1000 = 1.25.
        QTest::newRow("implied decimals with point")
            << 1 << "E" << 3 << 7 << 3 << 1 << 0 << QStringList{"E 001.250"} << QStringList{"1.25/1"};
        // A point and a comma may appear together: 1.234,5 holds the digits 12345, and one implied
        // place gives 1234.5.
        QTest::newRow("thousands point and comma")
            << 1 << "E" << 3 << 7 << 1 << 1 << 0 << QStringList{"E 1.234,5"} << QStringList{"1234.5/1"};
        // One point is accepted, but 12.3.4 has two and is refused as a number. The weight stays
        // at 100, and the E still marks that kept weight as stable.
        QTest::newRow("second point left over") << 1 << "E" << 3 << 6 << 0 << 1 << 0
                                                << QStringList{"E 000100", "E 12.3.4"} << QStringList{"100/1", "100/1"};
        // The same rule holds for commas: 1,2,3 is refused, 100 stays, and the E keeps it stable.
        QTest::newRow("second comma") << 1 << "E" << 3 << 5 << 0 << 1 << 0 << QStringList{"E 00100", "E 1,2,3"}
                                      << QStringList{"100/1", "100/1"};
        // In the first text the six-character field is two blanks and 1500. In the second the
        // blank sits between digits, and the text ends one character before the field does.
        QTest::newRow("blanks around and inside")
            << 1 << "E" << 3 << 6 << 0 << 1 << 0 << QStringList{"E   1500", "E 15 00"}
            << QStringList{"1500/1", "1500/1"};
        // Line breaks have to go before positions are counted. Otherwise position 1 would be the
        // carriage return instead of E, and the weight field would start too early.
        QTest::newRow("line breaks ignored")
            << 1 << "E" << 3 << 5 << 0 << 1 << 0 << QStringList{"\r\nE 00100\r\n"} << QStringList{"100/1"};
        // The second text ends before position 3, so there is no weight field and 100 is kept. Its
        // only character is still at position 1, so it can declare that weight stable.
        QTest::newRow("text shorter than the field")
            << 1 << "E" << 3 << 5 << 0 << 1 << 0 << QStringList{"E 00100", "E"} << QStringList{"100/1", "100/1"};
        // With no stability character configured nothing is stable, not even
        // a text too short to reach the character's position.
        QTest::newRow("empty stability character never stable")
            << 1 << "" << 3 << 5 << 0 << 1 << 0 << QStringList{"E 00100", "", "\r\n"}
            << QStringList{"100/0", "100/0", "100/0"};
    }

    // Runs one table row against a single TBalanca. StringProcessada must be true even for a
    // malformed weight field: keeping the previous weight counts as having processed the text.
    void generico()
    {
        QFETCH(int, posEstab);
        QFETCH(QString, carEstab);
        QFETCH(int, posPeso);
        QFETCH(int, tamPeso);
        QFETCH(int, casas);
        QFETCH(int, utiliza);
        QFETCH(int, quantidade);
        QFETCH(QStringList, textos);
        QFETCH(QStringList, esperado);
        TBalanca b;
        // The table holds plain int columns, while these setters work with qint16, hence the
        // explicit casts.
        b.setPosicaoCaracterEstabilizacao(qint16(posEstab));
        b.setCaracterPesoEstavel(carEstab);
        b.setPosicaoInicioPeso(qint16(posPeso));
        b.setTamanhoPeso(qint16(tamPeso));
        b.setCasasDecimaisPeso(qint16(casas));
        b.setUtilizaEstabilizacaoBalanca(qint16(utiliza));
        b.setQuantidadeVerificacoesPeso(qint16(quantidade));
        QStringList obtido;
        // The state is recorded after each text rather than at the end, since a later text can
        // overwrite a wrong weight or verdict.
        for (const QString& t : textos) {
            b.processarString(QVariant(t));
            QVERIFY(b.StringProcessada());
            obtido << estado(b.Peso(), b.PesoEstavel());
        }
        QCOMPARE(obtido, esperado);
    }

    // Covers two settings outside the table above: a fixed text length, and the mode in which the
    // scale sends a weighing number ahead of the weight.
    void genericoTamanhoBufferESequencia()
    {
        TBalanca b;
        b.setPosicaoInicioPeso(1);
        b.setTamanhoPeso(5);
        b.setUtilizaEstabilizacaoBalanca(1);
        b.setCaracterPesoEstavel("E");
        // Here the character follows the weight: in "00100E" the weight fills positions 1 to 5 and
        // E is at position 6.
        b.setPosicaoCaracterEstabilizacao(6);
        // With a buffer size of 6, a text of another length is refused as a whole. "00200E " has
        // seven characters, so its well-formed 200 is not taken.
        b.setTamanhoBuffer(6);
        b.processarString(QString("00100E"));
        QCOMPARE(estado(b.Peso(), b.PesoEstavel()), QString("100/1"));
        b.processarString(QString("00200E ")); // wrong length: previous kept, not processed
        QCOMPARE(estado(b.Peso(), b.PesoEstavel()), QString("100/1"));
        // This is where a wrong length differs from a malformed weight: both keep the old state,
        // but only the wrong length reports the text as not processed.
        QVERIFY(!b.StringProcessada());

        // Sequence mode: a new weighing number reports 0, stable, once.
        TBalanca s;
        // Only the position of the weighing number is set here, not the start of the weight. No
        // stability character is configured either, yet both results below are expected to be
        // stable.
        s.setFormaEnvioPeso(1);
        s.setPosicaoInicioIndicadorPesagem(1);
        s.setTamanhoPeso(5);
        s.setUtilizaEstabilizacaoBalanca(1);
        s.processarString(QString("7 00150"));
        QCOMPARE(estado(s.Peso(), s.PesoEstavel()), QString("0/1"));
        // The routine has set the weight position itself: in "7 00150" the number is at position 1
        // and the weight starts at position 3.
        QCOMPARE(s.PosicaoInicioPeso(), qint16(3));
        // The same text again: 7 is no longer a new weighing number, so this time its weight of
        // 150 is taken.
        s.processarString(QString("7 00150"));
        QCOMPARE(estado(s.Peso(), s.PesoEstavel()), QString("150/1"));
    }

    // Protocol 2 takes the weight between brackets with its own decimal point, so no position,
    // size or implied places are configured. The sign added to each result is + when the text was
    // processed and - when it was refused.
    void genericoProtocolo2()
    {
        TBalanca b;
        b.setProtocoloCapturaPeso(2);
        b.setUtilizaEstabilizacaoBalanca(1);
        QStringList obtido;
        // The list holds string literals; each one becomes a temporary QString that lives for one
        // turn of the loop. The first two texts leave weight 0 while agreement builds up, the
        // third is accepted, the U makes the fourth unstable, and the two points get the fifth
        // refused.
        for (const QString& t : {"[12.5]", "[12.5]", "[12.5]", "[U12.5]", "[1.2.3]"}) {
            b.processarString(QString(t));
            obtido << estado(b.Peso(), b.PesoEstavel()) + (b.StringProcessada() ? "+" : "-");
        }
        // Two agreeing checks are needed before a weight is accepted; a
        // refused text restores the verdict of the last refused check.
        QCOMPARE(obtido, (QStringList{"0/1-", "0/1-", "12.5/1+", "12.5/0+", "12.5/1-"}));
    }

    // Checks that a reading is put together from pieces of any size. A non-empty result means that
    // a complete reading was returned; an empty one means that more text is needed.
    void geraStringLeitura()
    {
        TBalanca b;
        b.setTamanhoBuffer(5);
        b.setCaracterInicioString(2);
        // The pieces "ab" and the start character are dropped and "12" is kept. The literal is
        // split because a hex escape takes in the hex digits that follow it: written in one piece,
        // "\x0212" would be a single escape.
        QCOMPARE(b.geraStringLeitura("ab\x02"
                                     "12"),
                 QString());
        // 12 from the previous call and 345 make the five characters of the buffer size. The start
        // character itself is neither returned nor counted.
        QCOMPARE(b.geraStringLeitura("345"), QString("12345"));
        QCOMPARE(b.geraStringLeitura("\x02"
                                     "678"),
                 QString());
        // 678 and 90 complete the reading before the trailing start character, which must not cost
        // that reading.
        QCOMPARE(b.geraStringLeitura("90\x02"), QString("67890"));
        // Without a start character the text only grows to 200 characters.
        TBalanca c;
        // Thirty calls offer 300 characters, well past the limit, and each of them must still
        // return an empty text.
        for (int i = 0; i < 30; ++i)
            QCOMPARE(c.geraStringLeitura(QString(10, 'x')), QString());
    }

    // --- Model routine -----------------------------------------------------------
    void modelo_data()
    {
        // Tolerance and decimals are whole numbers here. In the expected texts the module flag
        // comes from the stability character in the frame and the system flag from comparing
        // successive readings, so the two can disagree within one result.
        QTest::addColumn<QString>("balanca");
        QTest::addColumn<bool>("buffer");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<int>("variacao");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QStringList>("esperado"); // leu/weight/module/system after each text

        // TOLEDO texts: STX, stability character, six weight digits, CR.
        QTest::newRow("toledo readings agree") << "TOLEDO" << false << 2 << 0 << 0
                                               << QStringList{"\x02"
                                                              "E001250\r",
                                                              "\x02"
                                                              "E001250\r",
                                                              "\x02"
                                                              "M001250\r"}
                                               << QStringList{"1/1250/1/0", "1/1250/1/0", "1/1250/0/1"};
        // The lower-case name must select the same model. 001250 with two decimal places gives
        // 12.5.
        QTest::newRow("toledo decimals") << "toledo" << false << 1 << 0 << 2
                                         << QStringList{"\x02"
                                                        "E001250\r"}
                                         << QStringList{"1/12.5/1/0"};
        // Three equal zeros never become stable by readings, although a count of 1 and a tolerance
        // of 5 would accept them. In the generic routine an identical zero does count.
        QTest::newRow("zero never agrees") << "TOLEDO" << false << 1 << 5 << 0
                                           << QStringList{"\x02"
                                                          "E000000\r",
                                                          "\x02"
                                                          "E000000\r",
                                                          "\x02"
                                                          "E000000\r"}
                                           << QStringList{"1/0/1/0", "1/0/1/0", "1/0/1/0"};
        // A count of 0 needs no agreement: a zero weight and a jump from 0 to 900 are both stable
        // by readings. M is not the configured character, so the module flag stays 0.
        QTest::newRow("count 0 always stable by readings") << "TOLEDO" << false << 0 << 0 << 0
                                                           << QStringList{"\x02"
                                                                          "M000000\r",
                                                                          "\x02"
                                                                          "M000900\r"}
                                                           << QStringList{"1/0/0/1", "1/900/0/1"};
        // The steps from 1000 to 1004 and on to 1008 are 4 each, within the tolerance of 5, so the
        // count reaches 2 although 1008 is 8 away from the first reading. The step of 12 to 1020
        // breaks the agreement.
        QTest::newRow("tolerance measured against the previous reading")
            << "TOLEDO" << false << 2 << 5 << 0
            << QStringList{"\x02"
                           "M001000\r",
                           "\x02"
                           "M001004\r",
                           "\x02"
                           "M001008\r",
                           "\x02"
                           "M001020\r"}
            << QStringList{"1/1000/0/0", "1/1004/0/0", "1/1008/0/1", "1/1020/0/0"};
        // Only the digits of the field 1.2A50 are used, which gives 1250. The generic routine
        // refuses a field with a letter instead.
        QTest::newRow("point and letters dropped") << "TOLEDO" << false << 1 << 0 << 0
                                                   << QStringList{"\x02"
                                                                  "E1.2A50\r"}
                                                   << QStringList{"1/1250/1/0"};
        // A scale below zero is no reading, and the count starts again.
        QTest::newRow("minus sign gives no reading") << "TOLEDO" << false << 1 << 0 << 0
                                                     << QStringList{"\x02"
                                                                    "E001250\r",
                                                                    "\x02"
                                                                    "E-01250\r",
                                                                    "\x02"
                                                                    "E001250\r"}
                                                     << QStringList{"1/1250/1/0", "0/0/1/0", "1/1250/1/0"};
        // Six blanks leave no digit, so nothing is read and the weight is 0 rather than an earlier
        // value. The module flag is still set, because the character is judged apart from the
        // weight.
        QTest::newRow("empty weight gives no reading") << "TOLEDO" << false << 1 << 0 << 0
                                                       << QStringList{"\x02"
                                                                      "E      \r"}
                                                       << QStringList{"0/0/1/0"};
        // Of two complete frames in one text the first one counts, so the result is 1000 and
        // stable by its E, not 2000. The LIDER row below expects the last frame.
        QTest::newRow("toledo takes the first frame") << "TOLEDO" << false << 1 << 0 << 0
                                                      << QStringList{"\x02"
                                                                     "E001000\r\x02"
                                                                     "M002000\r"}
                                                      << QStringList{"1/1000/1/0"};
        // Without a start character X becomes position 1, so the stability check sees X instead of
        // E. Positions 2 to 7 are then E00125, whose digits give 125 instead of 1250.
        QTest::newRow("missing start counts from the text's start")
            << "TOLEDO" << false << 1 << 0 << 0 << QStringList{"XE001250\r"} << QStringList{"1/125/0/0"};
        // The first end character comes before the start character, so no frame is found, although
        // a complete one follows. The buffered rows show the other behaviour, where such a leading
        // end is skipped.
        QTest::newRow("end before start without buffer") << "TOLEDO" << false << 1 << 0 << 0
                                                         << QStringList{"0\r\x02"
                                                                        "E001300\r"}
                                                         << QStringList{"0/0/0/0"};
        // Buffered: the rest of a text waits for the next one, and the
        // stability character is read from the completed frame.
        QTest::newRow("buffered text completed by the next") << "TOLEDO" << true << 1 << 0 << 0
                                                             << QStringList{"\x02"
                                                                            "E0012",
                                                                            "50\r",
                                                                            "\x02"
                                                                            "E001250\r"}
                                                             << QStringList{"0/0/0/0", "1/1250/1/0", "1/1250/1/1"};
        // End characters left over before a start must not block the buffer. The stray 0 and 9
        // with their ends are skipped, and the two readings of 1300 then agree, which fills the
        // count of 1.
        QTest::newRow("buffered end before start") << "TOLEDO" << true << 1 << 0 << 0
                                                   << QStringList{"0\r",
                                                                  "\x02"
                                                                  "E001300\r",
                                                                  "9\r\r\x02"
                                                                  "E001300\r"}
                                                   << QStringList{"0/0/0/0", "1/1300/1/0", "1/1300/1/1"};
        // LIDER texts: STX, seven weight characters, blank, stability, ETX.
        QTest::newRow("lider last frame") << "LIDER" << false << 1 << 0 << 0
                                          << QStringList{"\x02"
                                                         "0001000 E\x03\x02"
                                                         "0002000 M\x03\x02"
                                                         "00030"}
                                          << QStringList{"1/2000/0/0"};
        // The leading end character is skipped and the two pieces join to "0001000 E". That puts
        // the weight in positions 1 to 7 and E at position 9.
        QTest::newRow("lider buffered") << "LIDER" << true << 1 << 0 << 0
                                        << QStringList{"\x03\x02"
                                                       "00010",
                                                       "00 E\x03"}
                                        << QStringList{"0/0/0/0", "1/1000/1/0"};
        // A count of 0 would make a known model stable by readings at once. For an unknown name
        // the frame is not interpreted, so even that flag stays 0.
        QTest::newRow("unknown model never reads") << "FILIZOLA" << false << 0 << 0 << 0
                                                   << QStringList{"\x02"
                                                                  "E001250\r"}
                                                   << QStringList{"0/0/0/0"};
    }

    // Runs one row of the model table. The parameters stay fixed while TPesagem carries the
    // previous reading, the agreement count and the waiting text from call to call.
    void modelo()
    {
        QFETCH(QString, balanca);
        QFETCH(bool, buffer);
        QFETCH(int, quantidade);
        QFETCH(int, variacao);
        QFETCH(int, decimais);
        QFETCH(QStringList, textos);
        QFETCH(QStringList, esperado);
        TParametrizacaoPeriferico r;
        r.Balanca = balanca;
        r.ArmazenaBuffer = buffer;
        r.QuantidadeVerificacaoPeso = quantidade;
        r.VariacaoVerificacaoPeso = Decimal(variacao);
        r.NumeroDecimais = decimais;
        // Frames marked M are therefore unstable for the module, whatever their weight.
        r.CaracterEstab = "E";
        // The name is compared in upper case, because one row passes it in lower case. Positions
        // count from the character after the start character, so the start itself is not position
        // 1.
        if (balanca.toUpper() == "LIDER") {
            r.CaracterInicio = 2;
            r.CaracterFim = 3;
            r.PosicoesInicioPeso = 1;
            r.TamanhoString = 7;
            r.PosicoesInicioEstab = 9;
        } else {
            r.CaracterInicio = 2;
            r.CaracterFim = 13;
            // For a frame E001250 the character is at position 1 and the weight takes positions 2
            // to 7.
            r.PosicoesInicioPeso = 2;
            r.TamanhoString = 6;
            r.PosicoesInicioEstab = 1;
        }
        r.MascaraStringPeso = "#,##0.00";
        TPesagem p;
        QStringList obtido;
        for (const QString& t : textos) {
            Rotinas::InterpretaStringBalanca(p, r, t);
            obtido << QString("%1/%2/%3/%4")
                          .arg(int(p.LeuString))
                          .arg(p.Peso.toString())
                          .arg(int(p.EstabilizadoModulo))
                          .arg(int(p.EstabilizadoSistema));
        }
        QCOMPARE(obtido, esperado);
    }

    // Checks the weight text meant for display, and that the stored text stays bounded when no
    // frame is ever taken out of it. The same TPesagem is used throughout, so each part begins
    // with what the previous one left behind.
    void modeloTelaEBufferLimitado()
    {
        TParametrizacaoPeriferico r;
        r.Balanca = "TOLEDO";
        r.ArmazenaBuffer = true;
        r.CaracterInicio = 2;
        r.CaracterFim = 13;
        r.PosicoesInicioPeso = 2;
        r.TamanhoString = 6;
        r.MascaraStringPeso = "#,##0.00";
        TPesagem p;
        Rotinas::InterpretaStringBalanca(p, r,
                                         "\x02"
                                         "E123456\r");
        // The mask is written with a comma for thousands and a point for decimals, but the output
        // swaps them: 123456 becomes 123.456,00.
        QCOMPARE(p.PesoTela, QString("123.456,00"));
        // A scale that never sends its end character must not grow the buffer.
        for (int i = 0; i < 500; ++i)
            Rotinas::InterpretaStringBalanca(p, r,
                                             "\x02"
                                             "E12345");
        // The loop offers 500 texts of seven characters, 3500 in all, without one end character.
        QVERIFY(p.StringLida.size() <= Rotinas::TamanhoMaximoStringLida);
        // The flag speaks for the latest text only: the successful first reading does not keep it
        // set.
        QVERIFY(!p.LeuString);
        // Texts that give no reading leave the displayed weight as it was.
        QCOMPARE(p.PesoTela, QString("123.456,00"));
        // Unknown model, buffered: bounded as well.
        r.Balanca = "OUTRA";
        // These frames are complete, but an unknown model does not read them, so the bound has to
        // hold on this path too. 300 texts of nine characters offer 2700 characters.
        for (int i = 0; i < 300; ++i)
            Rotinas::InterpretaStringBalanca(p, r,
                                             "\x02"
                                             "E000700\r");
        QVERIFY(p.StringLida.size() <= Rotinas::TamanhoMaximoStringLida);
    }

    void extraiUltimoPacote_data()
    {
        // The visible marks < and > stand in for control characters, which keeps the rows
        // readable. The extracted packet includes both marks.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("last of two") << "a<1>b<2>c"
                                     << "<2>";
        // The stray end before the first start is left out, as is the x after it.
        QTest::newRow("end before start dropped") << ">x<1>"
                                                  << "<1>";
        // Without an end mark there is no packet, and the result is empty rather than the partial
        // text.
        QTest::newRow("incomplete") << "<1"
                                    << "";
        // A second start inside an open packet is treated as content, so the packet runs from the
        // first start. PacoteSerial differs: there a new start discards what was collected.
        QTest::newRow("start inside") << "<1<2>"
                                      << "<1<2>";
        // An unfinished packet at the end does not hide the complete one before it.
        QTest::newRow("incomplete after complete") << "<1><2"
                                                   << "<1>";
    }
    void extraiUltimoPacote()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(Rotinas::ExtraiUltimoPacote("<", ">", texto), esperado);
    }

    // Pins down the edge cases of the text helpers: blanks, tabs, widths that are too small,
    // repeat counts of zero or less, and the check digit.
    void textos()
    {
        // The minus sign and the point are dropped like letters, so a sign is lost without notice.
        QCOMPARE(Rotinas::SomenteNumeros("a1-2.3 b4"), QString("1234"));
        QCOMPARE(Rotinas::AlinhaDireita("12", 5), QString("   12"));
        // " 12 " is four characters long, so a width of 6 adds two blanks. These go before the
        // trimmed 12, and the result has four characters, not six.
        QCOMPARE(Rotinas::AlinhaDireita(" 12 ", 6), QString("  12")); // measured before trimming
        // A text longer than the width is returned whole, not cut.
        QCOMPARE(Rotinas::AlinhaDireita("123456", 3), QString("123456"));
        QCOMPARE(Rotinas::CompletaZeros("12", 5), QString("00012"));
        QCOMPARE(Rotinas::RetiraEspacos("  a b  "), QString("a b"));
        // Only blanks are trimmed. The tabs stay, and so do the blanks they enclose.
        QCOMPARE(Rotinas::RetiraEspacos("\t a \t"), QString("\t a \t"));
        QCOMPARE(Rotinas::RepeteCaractere('x', 3), QString("xxx"));
        QCOMPARE(Rotinas::RepeteCaractere('x', 0), QString());
        // A negative count is accepted and gives an empty text, like zero.
        QCOMPARE(Rotinas::RepeteCaractere('x', -2), QString());
        // 9*2+8*3+7*4+6*5+5*6+4*7+3*8+2*9+1*2 = 202; 202 mod 11 = 4.
        QCOMPARE(Rotinas::DigitoModulo11("123456789", 9, false), QString("7"));
        // With true the remainder itself is returned, here 4; with false it is 11 minus the
        // remainder, here 7. The factors run from 2 at the rightmost digit up to the given limit
        // of 9 and then start at 2 again.
        QCOMPARE(Rotinas::DigitoModulo11("123456789", 9, true), QString("4"));
        // The sum is 0 and so is the remainder; 11 - 0 = 11 is not a single digit.
        QCOMPARE(Rotinas::DigitoModulo11("0", 9, false), QString("0")); // 11 becomes 0
        // 5 * 2 = 10 leaves remainder 10.
        QCOMPARE(Rotinas::DigitoModulo11("5", 9, false), QString("1")); // 11 - 10
        // A letter raises an exception instead of being skipped, so a damaged number cannot yield
        // a plausible digit.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Rotinas::DigitoModulo11("12a", 9, false));
    }

    void mascaras_data()
    {
        // Values are written with a decimal point because Decimal::fromString reads them, and the
        // mask uses a point as well. Only the expected output has a decimal comma.
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("grouped") << "#,##0.00"
                                 << "1234.5"
                                 << "1.234,50";
        // A mask with a single section puts the minus sign in front by itself.
        QTest::newRow("negative") << "#,##0.00"
                                  << "-1234.5"
                                  << "-1.234,50";
        QTest::newRow("three places") << "0.000"
                                      << "1.25"
                                      << "1,250";
        // When no optional place is used the decimal comma disappears too, so the result is 12 and
        // not "12,".
        QTest::newRow("optional places") << "#,##0.##"
                                         << "12"
                                         << "12";
        // 12.345 lies exactly between two values and goes up to 12,35; rounding half to even would
        // give 12,34.
        QTest::newRow("optional places used") << "#,##0.##"
                                              << "12.345"
                                              << "12,35";
        QTest::newRow("zero") << "#,##0"
                              << "0"
                              << "0";
        // # does not force a digit, so the zero before the comma is left out.
        QTest::newRow("no integer digit") << "#.##"
                                          << "0.5"
                                          << ",5";
        QTest::newRow("leading zeros") << "00000"
                                       << "42"
                                       << "00042";
        // The second section handles negative values and supplies its own notation: the
        // parentheses replace the minus sign.
        QTest::newRow("sections negative") << "#,##0.00;(#,##0.00);Zero"
                                           << "-5"
                                           << "(5,00)";
        // The value is not zero, but at two places it rounds to 0.00, and that selects the third
        // section.
        QTest::newRow("sections zero") << "#,##0.00;(#,##0.00);Zero"
                                       << "0.001"
                                       << "Zero";
        // Quoted text is copied without its quotes and is not read as mask characters.
        QTest::newRow("literal suffix") << "0.00 \"kg\""
                                        << "5"
                                        << "5,00 kg";
        QTest::newRow("empty mask") << ""
                                    << "1234.5"
                                    << "1234,5";
        // One comma in the mask groups the whole integer part in threes, not just the last three
        // digits.
        QTest::newRow("millions") << "#,##0"
                                  << "1234567"
                                  << "1.234.567";
    }
    // The formatter may return no value, for a mask it does not support. QVERIFY leaves the slot
    // in that case, so r is not dereferenced while empty.
    void mascaras()
    {
        QFETCH(QString, mascara);
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        const auto r = Rotinas::FormataMascara(mascara, Decimal::fromString(valor));
        QVERIFY(r);
        QCOMPARE(*r, esperado);
    }

    // Checks number formatting with a digit limit and a number of places, and the strict reading
    // of typed numbers.
    void numeros()
    {
        QCOMPARE(Rotinas::FormataNumero(Decimal::fromString("1234567.891"), 10, 2), QString("1.234.567,89"));
        QCOMPARE(Rotinas::FormataNumero(Decimal(100), 10, 0), QString("100"));
        // The second argument limits the significant digits: 12345678901 has eleven, so with ten
        // the last one becomes 0 while the size of the number stays the same.
        QCOMPARE(Rotinas::FormataNumero(Decimal::fromString("12345678901"), 10, 0), QString("12.345.678.900"));
        QCOMPARE(Rotinas::FormataNumero(Decimal::fromString("-1.5"), 10, 3), QString("-1,500"));
        // Exponent notation is not supported and gives no value instead of a wrong text.
        QVERIFY(!Rotinas::FormataMascara("0.00E+00", Decimal(1)));
        // Outer blanks are trimmed and the comma is the decimal separator.
        QCOMPARE(Rotinas::ConverteNumero(" 12,5 ")->toString(), QString("12.5"));
        QCOMPARE(Rotinas::ConverteNumero("0012")->toString(), QString("12"));
        // A point is refused rather than guessed at, since it could mean decimals or thousands.
        QVERIFY(!Rotinas::ConverteNumero("12.5"));
        // Inner blanks are refused here, so this text does not become 12.
        QVERIFY(!Rotinas::ConverteNumero("1 2"));
        QVERIFY(!Rotinas::ConverteNumero(""));
    }

    // --- Packets ---------------------------------------------------------------
    void pacotes_data()
    {
        // Start and end are character codes, where 0 means that the protocol has no such
        // character. The pieces imitate serial reads, which can split a packet at any place.
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fim");
        QTest::addColumn<QStringList>("pedacos");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("start and end across pieces") << 2 << 3
                                                     << QStringList{"xx\x02"
                                                                    " 1",
                                                                    "00\x03yy\x02"
                                                                    " 2",
                                                                    "00\x03"}
                                                     << QStringList{"\x02"
                                                                    " 100\x03",
                                                                    "\x02"
                                                                    " 200\x03"};
        // The third packet has no end yet, so it is held back and does not appear in the result.
        QTest::newRow("several in one piece") << 2 << 3
                                              << QStringList{"\x02"
                                                             "1\x03\x02"
                                                             "2\x03\x02"
                                                             "3"}
                                              << QStringList{"\x02"
                                                             "1\x03",
                                                             "\x02"
                                                             "2\x03"};
        // The second start discards the unfinished " 1", so a reading that was cut off is not
        // joined to the next one.
        QTest::newRow("a start again restarts") << 2 << 3
                                                << QStringList{"\x02"
                                                               " 1\x02"
                                                               " 200\x03"}
                                                << QStringList{"\x02"
                                                               " 200\x03"};
        // Without a start character a packet begins right after the previous end: b waits for the
        // next piece and becomes "bc" with its end.
        QTest::newRow("end only") << 0 << 13 << QStringList{"a\rb", "c\r"} << QStringList{"a\r", "bc\r"};
        // Without an end character only the next start closes a packet. So b is delivered when the
        // last piece arrives, z is dropped because it precedes the first start, and the final
        // start stays open.
        QTest::newRow("start only") << 2 << 0
                                    << QStringList{"z\x02"
                                                   "a\x02"
                                                   "b",
                                                   "\x02"}
                                    << QStringList{"\x02"
                                                   "a",
                                                   "\x02"
                                                   "b"};
        // With neither character there is nothing to split on, and each piece is passed on as it
        // came.
        QTest::newRow("neither") << 0 << 0 << QStringList{"abc", "de"} << QStringList{"abc", "de"};
        // The start and 1000 digits make 1001 characters, over the limit. The rest of that packet,
        // "9" and its end, must not surface as a packet of its own, and the next start works
        // normally.
        QTest::newRow("too long dropped") << 2 << 3
                                          << QStringList{"\x02" + QString(1000, '9'), "9\x03",
                                                         "\x02"
                                                         "x\x03"}
                                          << QStringList{"\x02"
                                                         "x\x03"};
        // The limit holds the start and end characters: 1000 in all passes,
        // one more is dropped.
        QTest::newRow("limit counts start and end")
            << 2 << 3
            << QStringList{"\x02" + QString(998, '9') + "\x03", "\x02" + QString(999, '8') + "\x03",
                           "\x02"
                           "x\x03"}
            << QStringList{"\x02" + QString(998, '9') + "\x03",
                           "\x02"
                           "x\x03"};
    }
    // Feeds the pieces of one row to a single PacoteSerial, so that an unfinished packet can
    // continue in the next piece.
    void pacotes()
    {
        QFETCH(int, inicio);
        QFETCH(int, fim);
        QFETCH(QStringList, pedacos);
        QFETCH(QStringList, esperado);
        PacoteSerial p;
        p.setCaracteres(inicio, fim);
        QStringList obtido;
        // The packets are collected through the signal. Both objects live in the same thread, so
        // the lambda runs during recebe and the list is complete when the loop ends, without an
        // event loop.
        connect(&p, &PacoteSerial::pacote, this, [&](const QString& t) { obtido << t; });
        for (const QString& s : pedacos)
            p.recebe(s);
        QCOMPARE(obtido, esperado);
    }

    // --- Parameters from JSON ----------------------------------------------------
    void parametrosJson()
    {
        // The values come in loose forms on purpose: a lower-case letter, a number as text, a word
        // where one character is kept, an accented word, a fraction for a whole tolerance. The
        // checks below show what each one becomes.
        const auto j = nlohmann::ordered_json::parse(
            R"({"TipoRotinaBalanca":"g","PosicoesInicioPeso":3,"CaracterInicio":"2","CaracterEstab":"Estavel",
                "Paridade":"ímpar","ControleFluxo":2,"VariacaoVerificacaoPeso":2.6,"ArmazenaBuffer":true,
                "BitsParada":1.5,"balancaIpPorta":40001})");
        const TParametrizacaoPeriferico p = Rotinas::ParametrizacaoDoJson(j);
        // The dump reads back to the same record.
        const TParametrizacaoPeriferico q = Rotinas::ParametrizacaoDoJson(Rotinas::ParametrizacaoParaJson(p));
        // The dumps can be compared as text because ordered_json keeps its keys in insertion
        // order.
        QCOMPARE(Rotinas::ParametrizacaoParaJson(q).dump(), Rotinas::ParametrizacaoParaJson(p).dump());
        // The same checks run on the record read first and on the one read back, so a field lost
        // by both dumps would still be noticed.
        for (const TParametrizacaoPeriferico* r : {&p, &q}) {
            QCOMPARE(r->TipoRotinaBalanca, QString("G"));
            QCOMPARE(r->PosicoesInicioPeso, 3);
            QCOMPARE(r->CaracterInicio, 2);
            // Only the first character of "Estavel" is kept.
            QCOMPARE(r->CaracterEstab, QString("E"));
            QCOMPARE(r->Paridade, ppImpar);
            QCOMPARE(r->ControleFluxo, cfSoftware);
            // 2.6 is rounded to the whole number 3, not cut to 2.
            QCOMPARE(r->VariacaoVerificacaoPeso, Decimal(3));
            QVERIFY(r->ArmazenaBuffer);
            QCOMPARE(r->BitsParada, 1.5);
            QCOMPARE(r->balancaIpPorta, 40001);
            QCOMPARE(r->UtilizaEstabilizacaoBalanca, 1); // left out: the record's default
            // A separate field from the one above, despite the nearly identical name; it is absent
            // from the JSON as well and keeps its own default.
            QCOMPARE(r->UtilizaEstabilizacaoBalancao, 1);
            // Reading the JSON does not mark the record as configured.
            QVERIFY(!r->Parametrizado);
        }

        // An unknown key raises an exception instead of being ignored, so a misspelt setting
        // cannot silently leave a default in place.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 Rotinas::ParametrizacaoDoJson(nlohmann::ordered_json::parse(R"({"PosicaoPeso":3})")));
        // A character code may be given as text only if that text is a number: "2" was accepted
        // above, the name STX is not.
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            Rotinas::ParametrizacaoDoJson(nlohmann::ordered_json::parse(R"({"CaracterInicio":"STX"})")));
        // A null value gives space parity, not "none", which has to be named explicitly.
        QCOMPARE(ParidadeDoTexto(QVariant()), ppEspaco);
        QCOMPARE(ParidadeDoTexto("IMPAR"), ppEspaco); // only the accented word is odd parity
        QCOMPARE(ParidadeDoTexto("nenhum"), ppNenhum);
        // A text that is not recognised as a flow control gives none instead of an exception.
        QCOMPARE(ControleFluxoDoTexto("xon"), cfNenhum);
    }
};

// The tests need no window, so the main function is the one without a GUI application. The moc
// file is included below because the Q_OBJECT class is defined in a source file rather than a
// header.
QTEST_GUILESS_MAIN(TestScaleParsers)
#include "test_scale_parsers.moc"
