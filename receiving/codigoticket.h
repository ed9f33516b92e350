#pragma once
// The verification code a weighing ticket prints, with the company's
// ticket_codigo on (talmo_pec.configuracao_empresa): the weighing's last
// coded evidence row's id and the first characters of its code, which
// `talmo-db evidence ticket CODE` reads back. Where each ticket prints it:
//   the order's truck weighing ticket (36 lines): its last line, 36;
//   the receipt tickets, layouts A and the 80-column other one: their last
//   line, 25; layout B (40 columns): one line added to the page, its last.
// On the graphical outputs (a printer through Qt, a PDF) the code is also a
// QR code, a square one inch (six lines) high at the page's right edge,
// where every layout leaves the paper blank (PosicaoQrTicket):
//   the order's truck weighing ticket: lines 31 to 36, columns 64 to 80;
//   receipt layout A: lines 20 to 25, columns 64 to 80;
//   the other 80-column receipt ticket: lines 20 to 25, columns 71 to 80;
//   layout B: the six lines above the code line (on the paper left to tear
//   the ticket off), columns 31 to 40.
// The raw text outputs print the line only.
#include "receiving/evidenciapesagem.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class TImpressoraTexto;

// "Verificação: <id>-<XXXXXXXX>"; empty with the setting off or when no
// evidence row of the weighing has a code.
QString LinhaCodigoTicket(QSqlDatabase db, TabelaPesagem tabela, const QVariant& idPesagem);

// Prints the line (when there is one) on the page's last line at column 1.
// On the graphical outputs the line's code is also the QR code.
void ImprimeCodigoTicket(TImpressoraTexto& rd, const QString& linha);

// Where a ticket's QR code goes on the job's page as it is laid out now:
// its top left cell and its height in lines.
struct PosicaoQr {
    int linha = 0, coluna = 0, linhas = 0;
};
inline constexpr int kLinhasQrTicket = 6;
PosicaoQr PosicaoQrTicket(const TImpressoraTexto& rd);

// Which of a truck weighing's weights were typed by hand, by their last
// evidence rows (false with the company's peso_digitado_autorizado off),
// and whether its tare is a stored one ("ARMAZENADA" where "DIGITADO" goes).
struct PesosDigitados {
    bool bruto = false;
    bool tara = false;
    // The tare is the vehicle's stored one (with the company's tara_armazenada on).
    bool taraArmazenada = false;
};
PesosDigitados PesosDigitadosTicket(QSqlDatabase db, const QVariant& idPesagemGado);

// "DIGITADO" beside a typed weight: on the truck weighing ticket after the
// "Kg" of its line (18 and 20); on receipt layout A likewise (11 and 13);
// on the 40-column layouts between the label and the weight (11 and 12).
enum class TicketDigitado { Pesagem, RecebimentoA, Recebimento40 };
void ImprimeMarcaDigitado(TImpressoraTexto& rd, TicketDigitado ticket, const PesosDigitados& pesos);
