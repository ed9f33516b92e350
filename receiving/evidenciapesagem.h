#pragma once
// Where every stored weight came from: the rows of
// talmo_pec.evidencia_pesagem, written in the transaction that stores the
// weight, never updated or deleted afterwards.
//
// How a weighing screen uses it:
//
// - Weights kept in a cached dataset until its save (the order's truck
//   weighings, Q_Pesagem): take the dataset's evidence with
//       EvidenciaPesagem& ev = EvidenciaPesagem::de(*Q_Pesagem, TabelaPesagem::PesagemGado,
//                                                  QStringLiteral("ID_PESAGEM_GADO"));
//   (created on first use as a child of the dataset, shared by every screen
//   that edits it) and, right after storing a weight into a field of the
//   current record, note where it came from:
//       ev.anotaLeitura(QStringLiteral("Peso Bruto"), TipoEvidencia::Bruto, leitura); // the scale
//       ev.anota(QStringLiteral("Tara"), TipoEvidencia::Tara, OrigemEvidencia::Arquivo, linha);
//   The rows are written when that record is written (Dataset::ApplyUpdates,
//   inside its transaction). A note whose weight no longer stands in its
//   record (typed over, record cancelled, reverted, deleted, the dataset
//   reread) is dropped: readings taken and then discarded leave no row.
//   After a save that rolls back the notes stay, for the next save.
//
// - Weights written by statements of their own (animal weighings, their
//   edits and reversals): gravaEvidencia(...) in the caller's transaction,
//   after the weighing's statement.
//
// The list of a weighing's rows on a screen: LeiturasPesagem
// (receiving/leituraspesagem.h).
#include "db/core/decimal.h"

#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <vector>

class Dataset;
class LeituraBalanca;

enum class TabelaPesagem { PesagemGado, LoteAbatePesagem };
enum class TipoEvidencia { Bruto, Tara, Animal, Edicao, Estorno };
enum class OrigemEvidencia { Balanca, Arquivo, PesagemGeral, Digitado, SemLeitura, TaraArmazenada };

// The stored texts ("PESAGEM_GADO", "bruto", "balanca"...).
QString textoTabela(TabelaPesagem tabela);
QString textoTipo(TipoEvidencia tipo);
QString textoOrigem(OrigemEvidencia origem);

// A typed weight's reason and authoriser (receiving/pesodigitado.h); all
// empty when none was asked. recusada: asked and refused or cancelled, so
// the weight may not be stored until asked again.
struct AutorizacaoDigitado {
    QString motivo, texto, autorizador;
    bool recusada = false;
};

// The longest raw text stored; longer ones keep their start.
constexpr int TamanhoTextoBruto = 250;

// One evidence row, in the transaction open on db (or on its own).
void gravaEvidencia(QSqlDatabase db, TabelaPesagem tabela, const QVariant& idPesagem, TipoEvidencia tipo,
                    const QVariant& valor, OrigemEvidencia origem, const QString& textoBruto,
                    const AutorizacaoDigitado& autorizacao = {});

class EvidenciaPesagem : public QObject {
    Q_OBJECT
public:
    // The evidence of the dataset's records, keyed by campoChave.
    static EvidenciaPesagem& de(Dataset& dataset, TabelaPesagem tabela, const QString& campoChave);
    ~EvidenciaPesagem() override;

    // Notes the current record's weight in campo, as it stands now, as
    // coming from origem; replaces an earlier note of that field.
    // A note of a refused authorisation makes its record's save fail.
    void anota(const QString& campo, TipoEvidencia tipo, OrigemEvidencia origem, const QString& textoBruto = {},
               const AutorizacaoDigitado& autorizacao = {});
    // A scale weight: the reading's stable text, or "sem_leitura" while
    // there is none (the 0 of the opening).
    void anotaLeitura(const QString& campo, TipoEvidencia tipo, const LeituraBalanca& leitura);
    // Notes waiting for their record's save.
    int pendentes() const { return int(m_pendentes.size()); }

private:
    EvidenciaPesagem(Dataset& dataset, TabelaPesagem tabela, const QString& campoChave);
    struct Pendente {
        quint64 serie;
        QVariant chave;
        QString campo;
        QVariant valor;
        TipoEvidencia tipo;
        OrigemEvidencia origem;
        QString texto;
        AutorizacaoDigitado autorizacao;
    };
    void gravados(bool excluido, const std::vector<QVariant>& valores);
    void confere();
    int indice(const QString& campo) const;

    Dataset& m_dataset;
    TabelaPesagem m_tabela;
    QString m_campoChave;
    std::vector<Pendente> m_pendentes;
    quint64 m_serie = 0;
};
