#pragma once
// Plugs the screens that exist into the order receiving screen's commands
// (TF_RecebimentoGadoDetalhe::Telas): the producer invoice, the document
// check and the closing; and the receipt items' animal weighing
// (TelasItensRecebimento::PesagemItem). The module does it once at start-up; a test that
// drives the order screen without the module calls it itself.
void registraTelasRecebimento();
