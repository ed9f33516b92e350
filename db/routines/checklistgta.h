#pragma once
// The transit permits (GTA) of a receipt, and of the whole order, checked
// against what arrived: each rule passed, failed or to be confirmed, with
// its reason in words. Nothing here is a widget; the order screen's panel,
// the closing and the integrations' permit section read it.
//
// Species: a permit's especie is a code (BOVINA, BUBALINA...); the species
// of the receipt's items (talmo_pec.especie_gado) name theirs in
// talmo_pec.especie_gado_gta, kept by the plant. An item species without a
// code leaves the rule to be confirmed.
//
// Origin: the holding code of a rural property is kept in
// talmo_pec.propriedade_rural_exploracao; a property without one leaves the
// rule to be confirmed, and confirming stores the permits' code for it.
//
// The order's own checklist takes the permits of its invoices without a
// receipt for every rule, against every receipt's items, arrivals and
// properties, and the heads of every permit of the order against the
// order's head count.
//
//     const auto conjunto = ChecklistGta::carregaRecebimento(db, idRecebimento, config);
//     for (const auto& linha : ChecklistGta::avalia(conjunto)) ...
#include "db/routines/configuracao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class ChecklistGta {
    Q_DECLARE_TR_FUNCTIONS(ChecklistGta)
public:
    enum class Regra { Especie, Finalidade, Destino, Validade, Origem, Cabecas, Autenticidade };
    enum class Situacao { Passou, Falhou, AConfirmar };

    struct Gta {
        qint64 id = 0;
        QString serie;
        QVariant numero;
        bool eletronica = true;
        QString especie;
        QString finalidade;
        QString origem;
        QString destino;
        QDateTime emissao;
        QDateTime validade;
        int machos = 0;
        int femeas = 0;
        bool autenticidadeConfirmada = false;
    };
    struct Item {
        QString especie;    // the species' description, for the reason
        QString especieGta; // its permit code; empty when the plant has none
        QString sexo;       // "M" or "F"
        int quantidade = 0;
    };
    struct Propriedade {
        int id = 0;
        QString exploracao; // the known holding code; empty when none
    };

    // What one checklist looks at.
    struct Conjunto {
        std::vector<Gta> gtas;            // checked by every rule but the heads
        std::vector<Gta> gtasCabecas;     // the heads' permits
        std::vector<Item> itens;          // what arrived
        std::vector<QDateTime> chegadas;  // the arrivals (a null one: unknown)
        std::vector<Propriedade> origens; // the receipts' properties (id 0: none)
        QString estabelecimento;          // this plant's code
        bool ordem = false;               // the order's checklist
    };

    struct Linha {
        Regra regra = Regra::Especie;
        Situacao situacao = Situacao::Passou;
        QString motivo;
        // What confirming stores: the property and the permits' code
        // (origin), or the paper permits (authenticity).
        int idPropriedade = 0;
        QString codigoOrigem;
        std::vector<qint64> gtasAConfirmar;
    };

    // The reasons in the session's language (the screens), or as written
    // here (what is sent to a peer, the same in every language).
    enum class Idioma { Sessao, Original };

    // Every rule, in Regra's order. The order's checklist without permits of
    // its own has the heads only.
    static std::vector<Linha> avalia(const Conjunto& c, Idioma idioma = Idioma::Sessao);

    static QString nome(Regra regra);
    static QString nome(Situacao situacao);

    // The company's level of a rule at closing.
    enum Nivel { Desligada = 0, Aviso = 1, Bloqueio = 2 };
    static Nivel nivel(const configuracao::Empresa& config, Regra regra);
    // Some rule is not off.
    static bool ativa(const configuracao::Empresa& config);
    // The rules of the order's receipts and of the order not passed, one
    // line each ("Recebimento 701 - Cabeças por sexo: não confere: ..."),
    // by the level the company gives them.
    struct Pendencias {
        QStringList avisos;
        QStringList bloqueios;
    };
    static Pendencias pendencias(QSqlDatabase db, qint64 idOrdemCompra, const configuracao::Empresa& config);

    // Throw db::Error when the database cannot be read or written.
    static Conjunto carregaRecebimento(QSqlDatabase db, qint64 idRecebimento, const configuracao::Empresa& config);
    static Conjunto carregaOrdem(QSqlDatabase db, qint64 idOrdemCompra, const configuracao::Empresa& config);
    // Every receipt's checklist (by receipt id, in id order) and the order's,
    // read in one pass of three statements: what carregaRecebimento for each
    // receipt and carregaOrdem would give.
    struct DaOrdem {
        std::vector<std::pair<qint64, Conjunto>> recebimentos;
        Conjunto ordem;
    };
    static DaOrdem carregaTudo(QSqlDatabase db, qint64 idOrdemCompra, const configuracao::Empresa& config);
    // Stores the code for a property that has none (an existing one stays).
    static void confirmaOrigem(QSqlDatabase db, int idPropriedade, const QString& codigo, const QString& usuario,
                               const QDateTime& quando);
    static void confirmaAutenticidade(QSqlDatabase db, qint64 idGta, const QString& usuario, const QDateTime& quando);
};
