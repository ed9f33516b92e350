#pragma once
// Where the receipt record screen's companions plug in: the item detail with
// its pens, the animal weighing into pens, and the truck weighing tab with
// its scale and ticket. Each lives in its own source and is registered once
// (registraTelasRecebimento, or a test); the receipt screen creates what is
// registered and goes without what is not.
#include <QtGlobal>

#include <functional>
#include <memory>

class QAction;
class QWidget;
class LeituraBalanca;
class ItensRecebimento;
class TF_DetailGrid5;
class OrdemRecebimento;

// The truck weighing tab ("Pesagem") of the receipt record screen, laid into
// the tab's page. The receipt screen drives it from its own show, close and
// editable-state steps.
class AbaPesagem {
public:
    virtual ~AbaPesagem() = default;
    // Scale preparation on show: weighbridge file or scale connection, the
    // display, Numero := 0, Data := server time. abaVisivel: the tab is shown
    // (the unconfigured-workstation warning is given only then).
    virtual void PreparaBalanca(bool abaVisivel) = 0;
    // Closes the scale connections (screen closing).
    virtual void FechaBalanca() = 0;
    // Buttons, weight edits, memo: editable while the receipt is open.
    virtual void setEditavel(bool editavel) = 0;
    // The receipt date editor, which gets the focus when a reading date is
    // missing.
    virtual void setEditorDataEmissao(QWidget* editor) = 0;
    // The receipt screen's toolbar button "Configurar"; the tab decides when
    // it is enabled and what it does.
    virtual void setConfigurar(QAction* configurar) = 0;
    // The serial/TCP reading of the tab (the animal weighing closes its port).
    virtual LeituraBalanca* Leitura() const = 0;
};

struct TelasItensRecebimento {
    // The item detail with its pens: created once with the receipt screen
    // (dono), shown for each item command over itens.Q_Item().
    static std::function<std::unique_ptr<TF_DetailGrid5>(QWidget* dono, ItensRecebimento& itens)> ItemDetalhe;
    // The animal weighing into pens: created per add/change command when the
    // production line weighs its items (pesagem_item_recebimento = 1).
    static std::function<std::unique_ptr<TF_DetailGrid5>(QWidget* dono, ItensRecebimento& itens)> PesagemItem;
    // The weighing tab, laid into pagina (the "Pesagem" tab page).
    static std::function<std::unique_ptr<AbaPesagem>(QWidget* pagina, OrdemRecebimento& ordem, ItensRecebimento& itens)>
        Aba;
};
