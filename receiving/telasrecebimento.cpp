/*
 * Fills the static function slots through which the order receiving screen and the receipt items
 * open their other screens and run commands. Assigning a slot builds nothing: each screen is
 * created when its slot is called, from the calling screen and its order, or from the items at
 * hand. The slots therefore have to be filled before a command uses them. Running the function
 * again just assigns equal functions.
 */
#include "receiving/telasrecebimento.h"

#include "integration/brevantoapi.h"
#include "invoices/ordemcompradetalhenfp.h"
#include "receiving/abapesagemrecebimento.h"
#include "receiving/conferenciadocumentacao.h"
#include "receiving/fecharrecebimento.h"
#include "receiving/pecasrecebimento.h"
#include "receiving/recebimentogadodetalherecebimentodetalhe.h"
#include "receiving/recebimentogadodetalherecebimentopesagem.h"
#include "receiving/ordemrecebimento.h"
#include "receiving/recebimentogadodetalhe.h"
#include "receiving/recebimentogadodetalhepesagem.h"
#include "receiving/recebimentogadodetalherecebimento.h"
#include "session/datamodule.h"

void registraTelasRecebimento()
{
    using Telas = TF_RecebimentoGadoDetalhe::Telas;
    Telas::NotaProdutor = [](TF_RecebimentoGadoDetalhe& dono) {
        return adaptaTelaNotaProdutor<TF_OrdemCompraDetalheNFP>(&dono);
    };
    Telas::Recebimento = [](TF_RecebimentoGadoDetalhe& dono) -> std::unique_ptr<TF_DetailGrid5> {
        return std::make_unique<TF_RecebimentoGadoDetalheRecebimento>(&dono, dono.Ordem());
    };
    Telas::Pesagem = [](TF_RecebimentoGadoDetalhe& dono) -> std::unique_ptr<TF_DetailGrid5> {
        return std::make_unique<TF_RecebimentoGadoDetalhePesagem>(&dono, dono.Ordem());
    };
    Telas::ConferirAssinatura = [](TF_RecebimentoGadoDetalhe& dono, qint64 idOrdemCompraGado) {
        TF_RecebimentoConferenciaDocumentacao conferencia(&dono);
        // Set before ConferirAssinatura, so the order's guard for the Conferencia write is in
        // place while the check runs. Holding dono by reference works because conferencia is a
        // local that ends before the calling screen does.
        conferencia.setGuarda([&dono] { dono.Ordem().Guarda(OrdemRecebimento::Escrita::Conferencia); });
        conferencia.ConferirAssinatura(idOrdemCompraGado);
        return conferencia.inserir_recebimento();
    };
    TelasItensRecebimento::ItemDetalhe = [](QWidget* dono, ItensRecebimento& itens) -> std::unique_ptr<TF_DetailGrid5> {
        return std::make_unique<TF_RecebimentoGadoDetalheRecebimentoDetalhe>(dono, itens);
    };
    Telas::FecharRecebimento = [](TF_RecebimentoGadoDetalhe& dono) { dono.Ordem().FecharReabrir(); };
    TelasItensRecebimento::Aba = [](QWidget* pagina, OrdemRecebimento& ordem, ItensRecebimento& itens) {
        // This lambda states no return type, so the conversion to the base AbaPesagem is written
        // out here; the caller owns the tab through that base pointer.
        return std::unique_ptr<AbaPesagem>(std::make_unique<TF_AbaPesagemRecebimento>(pagina, ordem, itens));
    };
    TelasItensRecebimento::PesagemItem = [](QWidget* dono, ItensRecebimento& itens) -> std::unique_ptr<TF_DetailGrid5> {
        return std::make_unique<TF_RecebimentoGadoDetalheRecebimentoPesagem>(dono, itens);
    };
}
