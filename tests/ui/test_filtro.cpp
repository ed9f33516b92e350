// The criteria filter of the list screens, driven through its widgets: the
// operators and connectors, typed values of every kind reaching the database
// as values, the date and number checks, the statement test, remembering the
// confirmed criteria until the screen closes.
#include "test_forms_fixture.h"

#include "forms/base/filtroglobal2.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QToolButton>

using namespace fixture;

namespace {

// One criterion as text, column by column. An empty value or connector means that adiciona leaves
// that control as the dialog set it.
struct Linha {
    QString campo, operador, valor1, valor2, conector;
};

// "Campo|OPERADOR|valor1|valor2|conector"
Linha linha(const QString& s)
{
    // QStringList::value gives an empty string past the end, so short forms work: "Situação|NULO"
    // has no values and no connector, while "Nome|IGUAL|Estrela||OU" has an empty second value
    // before its connector. A value cannot itself contain the bar.
    const QStringList p = s.split(u'|');
    return {p.value(0), p.value(1), p.value(2), p.value(3), p.value(4)};
}

template <class T> T* em(QFrame* painel, const char* nome)
{
    return painel ? painel->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
}

// Adds one criteria row through the navigator and the row's controls.
void adiciona(TF_FiltroGlobal2* d, const Linha& l)
{
    d->nbInsert()->click();
    QFrame* p = d->painel(d->linhaCorrente());
    QVERIFY(p);
    auto* campo = em<QComboBox>(p, "DBComboBox1");
    QVERIFY(campo->findText(l.campo) >= 0);
    campo->setCurrentIndex(campo->findText(l.campo));
    em<QComboBox>(p, "DBComboBox2")->setCurrentIndex(em<QComboBox>(p, "DBComboBox2")->findText(l.operador));
    if (!l.valor1.isEmpty()) {
        auto* e = em<QLineEdit>(p, "DBEdit1");
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClicks(e, l.valor1);
    }
    if (!l.valor2.isEmpty()) {
        auto* e = em<QLineEdit>(p, "DBEdit2");
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClicks(e, l.valor2);
    }
    if (!l.conector.isEmpty())
        em<QComboBox>(p, "DBComboBox3")->setCurrentIndex(em<QComboBox>(p, "DBComboBox3")->findText(l.conector));
}

// The criteria rows the dialog shows, top to bottom, as
// "Campo|OPERADOR|valor1": what the user sees, read off the visible controls.
QStringList naTela(TF_FiltroGlobal2* d)
{
    QList<QComboBox*> campos;
    for (QComboBox* c : d->findChildren<QComboBox*>("DBComboBox1"))
        if (c->isVisibleTo(d))
            campos << c;
    std::sort(campos.begin(), campos.end(),
              [d](QWidget* a, QWidget* b) { return a->mapTo(d, QPoint()).y() < b->mapTo(d, QPoint()).y(); });
    QStringList out;
    for (QComboBox* c : campos) {
        QWidget* painel = c->parentWidget();
        out << c->currentText() + "|" + painel->findChild<QComboBox*>("DBComboBox2")->currentText() + "|"
                + painel->findChild<QLineEdit*>("DBEdit1")->text();
    }
    return out;
}

// The first value box of the visible row showing `texto`.
QLineEdit* valorNaTela(TF_FiltroGlobal2* d, const QString& texto)
{
    // Hidden rows are passed over, as in naTela. Gives null when no visible row has the text, so
    // callers check the result before clicking on it.
    for (QLineEdit* e : d->findChildren<QLineEdit*>("DBEdit1"))
        if (e->isVisibleTo(d) && e->text() == texto)
            return e;
    return nullptr;
}

void ok(TF_FiltroGlobal2* d) { d->findChild<QToolButton*>("B_OK")->click(); }

void cancela(TF_FiltroGlobal2* d) { d->findChild<QToolButton*>("B_Cancela")->click(); }

// Opens the list's filter with its button, from inside the event loop as a
// click does, and runs fn on the dialog.
bool filtra(ListaAnimais& lista, const std::function<void(TF_FiltroGlobal2*)>& fn)
{
    // Arranged before the button is clicked, because the click itself does not return until the
    // modal dialog has closed.
    auto feito = quandoModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_FiltroGlobal2*>(w);
        QVERIFY(d);
        fn(d);
    });
    QEventLoop laco;
    // The loop ends only after the click has returned, so the dialog is closed and the list
    // filtered, or left alone, when filtra returns. The locals captured by reference outlive the
    // timer's call for the same reason.
    QTimer::singleShot(0, &lista, [&] {
        lista.findChild<QToolButton*>("B_Filtro")->click();
        laco.quit();
    });
    laco.exec();
    // True when the callback ran on a modal window. Without this check a dialog that never opened
    // would leave the tests' expectations inside fn unexamined.
    return *feito;
}

// Filters the list by the criteria ("Campo|OPERADOR|valor1|valor2|conector")
// typed into a fresh dialog, and confirms.
bool filtraCom(ListaAnimais& lista, const QStringList& criterios)
{
    return filtra(lista, [&](TF_FiltroGlobal2* d) {
        for (const QString& c : criterios)
            adiciona(d, linha(c));
        ok(d);
    });
}

} // namespace

class TestFiltro : public QObject {
    Q_OBJECT
    QSqlDatabase db;

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = abre("filtro");
    }
    void cleanupTestCase()
    {
        // The handle is released before the fixture closes the database.
        db = QSqlDatabase();
        fecha("filtro");
    }

    void filtersTheList_data()
    {
        QTest::addColumn<QStringList>("criterios");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("contendo") << QStringList{"Nome|CONTENDO|im"} << QList<int>{1};
        QTest::newRow("iniciado") << QStringList{"Nome|INICIADO|M"} << QList<int>{1, 5};
        QTest::newRow("finalizado") << QStringList{"Nome|FINALIZADO|ca"} << QList<int>{4};
        // The percent sign is passed on as typed, so the pattern asks for an M with an a somewhere
        // after it.
        QTest::newRow("typed percent is a wildcard") << QStringList{"Nome|CONTENDO|M%a"} << QList<int>{1, 5};
        // A row's connector joins it to the row before, so the OU stands on the second criterion.
        QTest::newRow("ou") << QStringList{"Nome|IGUAL|Boneca", "Nome|IGUAL|Estrela||OU"} << QList<int>{2, 4};
        // Situation RE alone gives 1 and 4; the weight above 400 then leaves 4.
        QTest::newRow("e") << QStringList{"Situação|IGUAL|RE", "Peso|MAIOR|400||E"} << QList<int>{4};
        // The first row has no row before it, so its OU must have no effect on the result.
        QTest::newRow("first connector ignored") << QStringList{"Nome|IGUAL|Boneca||OU"} << QList<int>{4};
        QTest::newRow("entre dates") << QStringList{"Nascimento|ENTRE|01/05/2024|31/05/2024"} << QList<int>{1, 3};
        // A date-time range ends at midnight of its second day.
        QTest::newRow("entre date-times") << QStringList{"Pesagem|ENTRE|01/05/2024|31/05/2024"} << QList<int>{2, 3};
        QTest::newRow("maior date") << QStringList{"Nascimento|MAIOR|31/05/2024"} << QList<int>{4};
        QTest::newRow("quote searched literally") << QStringList{"Nome|IGUAL|D'Ávila"} << QList<int>{3};
        // The whole text is compared as one name, quotes included, and no animal is called that.
        QTest::newRow("quote cannot widen the search") << QStringList{"Nome|IGUAL|x' OR '1'='1"} << QList<int>{};
        // Blanks after the commas do not matter: "1, 3,5" is read as the three codes 1, 3 and 5.
        QTest::newRow("dentro") << QStringList{"Código|DENTRO|1, 3,5"} << QList<int>{1, 3, 5};
        QTest::newRow("nulo") << QStringList{"Situação|NULO"} << QList<int>{2};
        // 1 and 4 are RE. Animal 2 is missing as well because its situation is null, and in SQL a
        // comparison with null is not true.
        QTest::newRow("diferente") << QStringList{"Situação|DIFERENTE|RE"} << QList<int>{3, 5};
        // The comma is read as the decimal sign, so the limit is 320.5.
        QTest::newRow("maior igual, Brazilian decimal") << QStringList{"Peso|MAIOR IGUAL|320,5"} << QList<int>{1, 4};
        QTest::newRow("menor") << QStringList{"Peso|MENOR|300"} << QList<int>{2};
        // Compared with the row above, animal 3 is added: it weighs exactly 300, which shows that
        // the limit is included.
        QTest::newRow("menor igual") << QStringList{"Peso|MENOR IGUAL|300"} << QList<int>{2, 3};
    }

    // Every result keeps the list's own parameter (only lot 1).
    void filtersTheList()
    {
        QFETCH(QStringList, criterios);
        QFETCH(QList<int>, ids);
        // "||OU" in the data means the connector column.
        Mensagens m;
        ListaAnimais lista;
        lista.show();
        QVERIFY(filtraCom(lista, criterios));
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join("; ")));
        // Sorted before comparing, since these cases set no order for the list.
        QCOMPARE(ordenados(lista.ids()), ids);
        const QStringList l = clausulas::linhas(lista.MainTable()->Sql());
        // The filter's marker line must be in the statement exactly once, however many criteria
        // there are.
        QCOMPARE(l.filter(clausulas::kWhere).size(), 1);
        // Each confirmed criterion is also kept with the list, ready for the next time the filter
        // opens.
        QCOMPARE(lista.Q_Criterio_Filtro2()->RecordCount(), criterios.size());
    }

    void invalidDateShowsItsMessageAndChangesNothing()
    {
        Mensagens m;
        ListaAnimais lista;
        lista.show();
        const QString antes = lista.MainTable()->Sql();
        bool abertoDepois = false;
        QString digitado;
        QVERIFY(filtra(lista, [&](TF_FiltroGlobal2* d) {
            adiciona(d, linha("Nascimento|IGUAL|31/02/2024"));
            ok(d);
            abertoDepois = d->isVisible();
            digitado = d->Q_Criterio()->value(0, TCriterioTable::VALOR1);
            cancela(d);
        }));
        QCOMPARE(m.textos(), QStringList({"Data Inválida!\n\rFormato válido : DD/MM/AAAA"}));
        QVERIFY(abertoDepois); // what was typed is still there to correct
        QCOMPARE(digitado, QString("31/02/2024"));
        QCOMPARE(lista.MainTable()->Sql(), antes);
        QCOMPARE(lista.ids().size(), 5);
        QCOMPARE(lista.Q_Criterio_Filtro2()->RecordCount(), 0);
    }

    void criteriaErrors_data()
    {
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<bool>("semMarcadores");
        QTest::newRow("not a number") << "Peso|IGUAL|abc" << false;
        // CONTENDO puts percent signs around the value, and "%1%" cannot be read as a number for a
        // numeric column.
        QTest::newRow("percent signs on a number") << "Código|CONTENDO|1" << false;
        // The statement ends in an ORDER BY without its marker, so the
        // condition lands after it and the database refuses the test.
        QTest::newRow("refused by the database") << "Nome|IGUAL|Boneca" << true;
    }

    void criteriaErrors()
    {
        QFETCH(QString, criterio);
        QFETCH(bool, semMarcadores);
        Mensagens m;
        ListaAnimais lista;
        // Set before the list is shown, so it is the statement the list opens with and the one the
        // filter has to extend.
        if (semMarcadores)
            lista.MainTable()->setSql(QString::fromUtf8(kListaSql) + "\nORDER BY 1");
        lista.show();
        const QString antes = lista.MainTable()->Sql();
        QVERIFY(filtra(lista, [&](TF_FiltroGlobal2* d) {
            adiciona(d, linha(criterio));
            ok(d);
            cancela(d);
        }));
        // The three cases fail at different points but must all end in this same message, with the
        // list as it was.
        QCOMPARE(m.textos(), QStringList({"Erro no Critério de Seleção!"}));
        QCOMPARE(lista.MainTable()->Sql(), antes);
        QCOMPARE(lista.ids().size(), 5);
    }

    // A remembered criterion naming a column the query does not have is
    // refused, never written into the statement.
    void onlyTheQuerysColumnsAreAccepted()
    {
        Mensagens m;
        ListaAnimais lista;
        lista.show();
        // Written straight into the remembered rows, because the dialog's combo box would not
        // offer such a column.
        const int r = lista.Q_Criterio_Filtro2()->Insert(0);
        // Put between double quotes, this name would read as "Nome" IS NOT NULL OR "Nome" IS NULL,
        // which holds for each row.
        lista.Q_Criterio_Filtro2()->setValue(r, TCriterioTable::CAMPO, "Nome\" IS NOT NULL OR \"Nome");
        lista.Q_Criterio_Filtro2()->setValue(r, TCriterioTable::OPERADOR, "NULO");
        const QString antes = lista.MainTable()->Sql();
        QVERIFY(filtra(lista, [&](TF_FiltroGlobal2* d) {
            ok(d);
            cancela(d);
        }));
        QCOMPARE(m.textos(), QStringList({"Erro no Critério de Seleção!"}));
        QCOMPARE(lista.MainTable()->Sql(), antes);
    }

    // Confirmed criteria come back in the next filter; a second filter
    // replaces the first one's block; deleting every row and confirming
    // gives the unfiltered list; the sort survives all of it.
    void filterAgainThenClear()
    {
        Mensagens m;
        ListaAnimais lista;
        lista.show();
        lista.CliqueTituloCxGrid(lista.DBGrid1, lista.DS_MainTable()->columnOf("Nome"));
        QVERIFY(filtra(lista, [&](TF_FiltroGlobal2* d) {
            adiciona(d, linha("Situação|IGUAL|RE"));
            ok(d);
        }));
        QCOMPARE(lista.ids(), QList<int>({4, 1}));

        QString campo, valor;
        QVERIFY(filtra(lista, [&](TF_FiltroGlobal2* d) {
            QCOMPARE(d->Q_Criterio()->RecordCount(), 1);
            campo = em<QComboBox>(d->painel(0), "DBComboBox1")->currentText();
            valor = em<QLineEdit>(d->painel(0), "DBEdit1")->text();
            auto* e = em<QLineEdit>(d->painel(0), "DBEdit1");
            e->selectAll();
            QTest::keyClicks(e, "AP");
            ok(d);
        }));
        QCOMPARE(campo, QString("Situação"));
        QCOMPARE(valor, QString("RE"));
        QCOMPARE(lista.ids(), QList<int>({3, 5}));
        QStringList l = clausulas::linhas(lista.MainTable()->Sql());
        QCOMPARE(l.filter(clausulas::kWhere).size(), 1);
        QCOMPARE(l.filter(QRegularExpression("^WHERE ")).size(), 1);
        QCOMPARE(l.last(), QString("ORDER BY \"Nome\" ASC"));

        QVERIFY(filtra(lista, [&](TF_FiltroGlobal2* d) {
            d->setLinhaCorrente(0);
            d->nbDelete()->click();
            ok(d);
        }));
        l = clausulas::linhas(lista.MainTable()->Sql());
        QCOMPARE(l.filter(clausulas::kWhere).size(), 0);
        QCOMPARE(l.last(), QString("ORDER BY \"Nome\" ASC"));
        QCOMPARE(lista.ids(), QList<int>({4, 3, 2, 5, 1}));
        QCOMPARE(lista.Q_Criterio_Filtro2()->RecordCount(), 0);
        QVERIFY(m.textos().isEmpty());
    }

    void remembered_data()
    {
        QTest::addColumn<QStringList>("criterios");
        QTest::newRow("one") << QStringList{"Situação|IGUAL|RE"};
        // With a second criterion the test also sees whether editing or deleting the first one
        // touches its neighbour.
        QTest::newRow("two") << QStringList{"Situação|IGUAL|RE", "Nome|INICIADO|M"};
    }

    // From the second filter on, the dialog shows each remembered criterion
    // once; editing and deleting what is on screen acts on that criterion.
    void remembered()
    {
        QFETCH(QStringList, criterios);
        Mensagens m;
        ListaAnimais lista;
        lista.show();
        QVERIFY(filtraCom(lista, criterios));

        QStringList vistos;
        QVERIFY(filtra(lista, [&](TF_FiltroGlobal2* d) {
            vistos = naTela(d);
            // The user changes the first value on screen from RE to AP.
            QLineEdit* e = valorNaTela(d, "RE");
            QVERIFY(e);
            QTest::mouseClick(e, Qt::LeftButton);
            e->selectAll();
            QTest::keyClicks(e, "AP");
            ok(d);
        }));
        QCOMPARE(vistos, criterios);
        QCOMPARE(ordenados(lista.ids()), criterios.size() == 1 ? QList<int>({3, 5}) : QList<int>({5}));

        QStringList depois;
        QVERIFY(filtra(lista, [&](TF_FiltroGlobal2* d) {
            vistos = naTela(d);
            // "-" on the row the user clicked removes that row from the screen.
            QLineEdit* e = valorNaTela(d, "AP");
            QVERIFY(e);
            QTest::mouseClick(e, Qt::LeftButton);
            d->nbDelete()->click();
            QCoreApplication::processEvents();
            depois = naTela(d);
            ok(d);
        }));
        QStringList esperados = criterios;
        esperados[0] = "Situação|IGUAL|AP";
        QCOMPARE(vistos, esperados);
        QCOMPARE(depois, esperados.mid(1));
        QCOMPARE(ordenados(lista.ids()), criterios.size() == 1 ? QList<int>({1, 2, 3, 4, 5}) : QList<int>({1, 5}));
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join("; ")));
    }

    // The toolbars' accelerators: Alt+F on the list opens the filter, and in
    // the filter Alt+O, pressed in the value box, applies it; the letter of
    // an Alt that is no accelerator is not typed into the box.
    void acceleratorsOpenAndConfirmTheFilter()
    {
        Mensagens m;
        ListaAnimais lista;
        lista.show();
        QApplication::setActiveWindow(&lista);
        QString digitado;
        auto feito = quandoModal([&](QWidget* w) {
            auto* d = qobject_cast<TF_FiltroGlobal2*>(w);
            QVERIFY(d);
            QApplication::setActiveWindow(d);
            adiciona(d, linha("Nome|INICIADO|M"));
            QLineEdit* valor = valorNaTela(d, "M");
            QVERIFY(valor);
            valor->setFocus();
            valor->end(false);
            QTest::keyClick(valor, Qt::Key_Q, Qt::AltModifier);
            digitado = valor->text();
            QTest::keyClick(valor, Qt::Key_O, Qt::AltModifier);
        });
        QEventLoop laco;
        QTimer::singleShot(0, &lista, [&] {
            lista.DBGrid1->setFocus();
            QTest::keyClick(lista.DBGrid1, Qt::Key_F, Qt::AltModifier);
            laco.quit();
        });
        laco.exec();
        QVERIFY(*feito);
        QCOMPARE(digitado, QString("M"));
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join("; ")));
        QCOMPARE(ordenados(lista.ids()), QList<int>({1, 5}));
    }

    void cancelChangesNothing()
    {
        ListaAnimais lista;
        lista.show();
        QVERIFY(filtra(lista, [&](TF_FiltroGlobal2* d) {
            adiciona(d, linha("Nome|INICIADO|M"));
            ok(d);
        }));
        const QString antes = lista.MainTable()->Sql();
        QVERIFY(filtra(lista, [&](TF_FiltroGlobal2* d) {
            // The row is added to what the dialog is editing; the list's remembered criteria must
            // stay at the single confirmed one.
            adiciona(d, linha("Nome|IGUAL|Boneca||OU"));
            cancela(d);
        }));
        QCOMPARE(lista.MainTable()->Sql(), antes);
        QCOMPARE(ordenados(lista.ids()), QList<int>({1, 5}));
        QCOMPARE(lista.Q_Criterio_Filtro2()->RecordCount(), 1);
        QCOMPARE(lista.Q_Criterio_Filtro2()->value(0, TCriterioTable::VALOR1), QString("M"));
    }

    void criteriaAreForgottenWhenTheScreenCloses()
    {
        ListaAnimais lista;
        lista.show();
        QVERIFY(filtra(lista, [&](TF_FiltroGlobal2* d) {
            adiciona(d, linha("Nome|INICIADO|M"));
            ok(d);
        }));
        QCOMPARE(lista.Q_Criterio_Filtro2()->RecordCount(), 1);
        lista.close();
        lista.show();
        int linhas = -1;
        QVERIFY(filtra(lista, [&](TF_FiltroGlobal2* d) {
            linhas = d->Q_Criterio()->RecordCount();
            cancela(d);
        }));
        QCOMPARE(linhas, 0);
    }

    // A new row: connector E, operator IGUAL, the first column; the value
    // boxes follow the operator.
    void valueBoxesFollowTheOperator()
    {
        ListaAnimais lista;
        lista.show();
        QVERIFY(filtra(lista, [&](TF_FiltroGlobal2* d) {
            d->nbInsert()->click();
            QFrame* p = d->painel(0);
            QCOMPARE(em<QComboBox>(p, "DBComboBox1")->currentText(), QString("Código"));
            QCOMPARE(em<QComboBox>(p, "DBComboBox2")->currentText(), QString("IGUAL"));
            QCOMPARE(em<QComboBox>(p, "DBComboBox3")->currentText(), QString("E"));
            QCOMPARE(em<QComboBox>(p, "DBComboBox2")->itemText(0), QString("CONTENDO"));
            auto* v1 = em<QLineEdit>(p, "DBEdit1");
            auto* v2 = em<QLineEdit>(p, "DBEdit2");
            QTest::mouseClick(v2, Qt::LeftButton);
            QVERIFY(v2->isReadOnly());
            QCOMPARE(v2->cursor().shape(), Qt::ForbiddenCursor);

            em<QComboBox>(p, "DBComboBox2")->setCurrentText("ENTRE");
            QTest::mouseClick(v1, Qt::LeftButton);
            QTest::keyClicks(v1, "1");
            QTest::mouseClick(v2, Qt::LeftButton);
            QVERIFY(!v2->isReadOnly());
            QTest::keyClicks(v2, "3");
            QCOMPARE(d->Q_Criterio()->value(0, TCriterioTable::VALOR2), QString("3"));

            em<QComboBox>(p, "DBComboBox2")->setCurrentText("MAIOR");
            QCOMPARE(d->Q_Criterio()->value(0, TCriterioTable::VALOR1), QString("1"));
            QCOMPARE(d->Q_Criterio()->value(0, TCriterioTable::VALOR2), QString());
            QVERIFY(v2->isReadOnly());

            em<QComboBox>(p, "DBComboBox2")->setCurrentText("NULO");
            QCOMPARE(d->Q_Criterio()->value(0, TCriterioTable::VALOR1), QString());
            QVERIFY(v1->isReadOnly());
            cancela(d);
        }));
    }
};

QTEST_MAIN(TestFiltro)
#include "test_filtro.moc"
