#pragma once
// The weighing ticket of a truck weighing, laid out on a character-grid
// text printer job (36 lines of 80 columns).
#include "forms/base/impressoratexto.h"

class Dataset;

// The page labels, printed at the start of each page.
void RDprint1NewPage(TImpressoraTexto& rd);
// The values of the weighings query's current row. metodoC (billing method
// "METODO_C") prints them compressed and the net weight bold.
void ImprimeValoresTicketPesagem(TImpressoraTexto& rd, const Dataset& pesagem, bool metodoC);
// The page of the ticket: 36 lines of 80 columns, compressed, its labels on
// every page.
void PreparaTicketPesagem(TImpressoraTexto& rd);
// Everything the ticket prints from the weighing (the current row of the
// order's weighings query, kPesagem): its values, the marks of typed or
// stored weights and the verification code (a QR code too on the graphical
// outputs), each as the company's settings say. rd is open.
void ImprimeTicketPesagem(TImpressoraTexto& rd, const Dataset& pesagem, bool metodoC);
// A date (and its time, when it has one) as the ticket prints it.
QString TextoDataTicket(const QVariant& data);
