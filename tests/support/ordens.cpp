/*
 * Drives the receiving list and its order screen through their own widgets and actions. The order
 * helpers locate a row, set a watch on the list's detail window, trigger the change action and
 * report whether the callback was run. The overload without a list builds one, picks the line if
 * asked and passes on to the other.
 */
#include "support/ordens.h"

#include "db/dataset/dataset.h"
#include "forms/base/dbcontrols.h"
#include "receiving/recebimentogado.h"
#include "receiving/recebimentogadodetalhe.h"
#include "support/telas.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace telas {

void escolheLinha(TF_RecebimentoGado& lista, const QString& descricao)
{
    auto* combo = componente<TDBLookupComboBox>(lista, "DBLookupComboBox1");
    const int i = combo->findText(descricao);
    QVERIFY2(i >= 0, qPrintable(descricao));
    combo->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted by hand.
    emit combo->activated(i);
}

void digitaDataAbate(const QWidget& lista, const QString& digitos)
{
    auto* caixa = componente<QLineEdit>(lista, "E_DataAbate");
    caixa->setFocus();
    caixa->clear();
    QTest::keyClicks(caixa, digitos);
}

void digitaDataAbate(const QWidget& lista, const QDate& data)
{
    // 5 March 2024 is typed as 05032024, day first.
    digitaDataAbate(lista, data.toString(QStringLiteral("ddMMyyyy")));
}

QStringList ordensNaGrade(const QWidget& lista)
{
    const QAbstractItemModel* m = componente<TDBGrid>(lista, "DBGrid1")->model();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    return out;
}

bool naOrdem(TF_RecebimentoGado& lista, qint64 ordem, const std::function<void(TF_RecebimentoGadoDetalhe&)>& fn)
{
    if (!lista.MainTable()->Locate(QStringLiteral("Número Ordem Compra"), ordem)) {
        qWarning("the list does not show order %lld (it shows %s)", ordem, qPrintable(ordensNaGrade(lista).join(' ')));
        return false;
    }
    // The screen is the list's own, shown again for each order: the watch
    // takes that window and no other.
    QPointer<QWidget> tela = lista.Detalhe();
    // The watch is set before the trigger so that it sees the window's Show event. fn is held by
    // reference and the flag is read as soon as trigger() returns, so the screen has to run and
    // close inside that call.
    auto rodou = quandoMostrada([tela](QWidget* w) { return tela && w == tela; },
                                [&fn](QWidget* w) { fn(*static_cast<TF_RecebimentoGadoDetalhe*>(w)); });
    lista.B_Altera()->trigger();
    return *rodou;
}

bool naOrdem(qint64 ordem, const std::function<void(TF_RecebimentoGadoDetalhe&)>& fn, const QString& linha)
{
    TF_RecebimentoGado lista;
    lista.show();
    if (!linha.isEmpty()) {
        escolheLinha(lista, linha);
        // QVERIFY2 in escolheLinha returns only from that function; the failure has to be looked
        // for here to stop before the order is opened.
        if (QTest::currentTestFailed())
            return false;
    }
    return naOrdem(lista, ordem, fn);
}

} // namespace telas
