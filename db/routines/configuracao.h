#pragma once
// The module's own settings: talmo_pec.configuracao_empresa (one row per
// company) and talmo_pec.configuracao_estacao (one row per workstation, by
// the name the scale parameters use). A missing row reads as every
// column's default, and so does a missing column (a database made before
// the column was added).
//
// Adding a setting: the column with its default in db/schema/definition.cpp,
// the member here with the same default, and one line in the list of its
// table in configuracao.cpp.
#include "db/core/decimal.h"

#include <QSqlDatabase>
#include <QString>

namespace configuracao {

struct Empresa {
    // The transit permit's fields on the producer invoices.
    bool gtaCampos = false;
    // This plant's establishment code, the permits' destination.
    QString estabelecimentoGta;
    // The permit checklist's rules at closing: 0 off, 1 warning, 2 block.
    int checklistEspecie = 0;
    int checklistFinalidade = 0;
    int checklistDestino = 0;
    int checklistValidade = 0;
    int checklistOrigem = 0;
    int checklistCabecas = 0;
    int checklistAutenticidade = 0;
    // The rest of the pens (see db/schema/definition.cpp).
    bool painelDescanso = false;
    int descansoMinimoHoras = 24;
    int descansoReduzidoHoras = 12;
    int viagemCurtaHoras = 0;
    int descansoMaximoHoras = 0;
    // Travel time with a reason.
    bool motivoViagem = false;
    int motivoViagemHoras = 8;

    bool evidenciaEncadeada = false;
    bool placaNormalizada = false;
    bool ticketCodigo = false;
    // A typed weight asks for a reason and a second user's login.
    bool pesoDigitadoAutorizado = false;
    // Stored tares per vehicle combination.
    bool taraArmazenada = false;
    int taraValidadeDias = 30;
    int taraDivisoes = 3;
    // The peers' receiving documents carry the permits and their checklist.
    bool integracaoGta = false;
};

struct Estacao {
    Decimal divisaoBalanca = Decimal(10);
    bool zeroEntreVeiculos = false;
    int zeroDivisoes = 1;
};

// Throws db::Error when the database cannot be read.
Empresa daEmpresa(QSqlDatabase db, int codigoEmpresa);
Estacao daEstacao(QSqlDatabase db, const QString& estacao);

} // namespace configuracao
