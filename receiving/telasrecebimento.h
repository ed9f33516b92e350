#pragma once
// Plugs the screens that exist into the order receiving screen's commands
// (TF_RecebimentoGadoDetalhe::Telas: the receipt record, the truck weighing,
// the producer invoice, the document check and the closing) and into the
// receipt screen's companions (TelasItensRecebimento: the item detail, the
// animal weighing, the weighing tab). The module does it once at start-up; a
// test that drives the order screen without the module calls it itself.
void registraTelasRecebimento();
