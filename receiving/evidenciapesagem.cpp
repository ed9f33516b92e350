/*
 * Ties each weight saved in a dataset to an evidence row telling where the weight came from. A
 * screen notes a weight with anota or anotaLeitura once it is in the record; the note waits in
 * m_pendentes, is dropped by confere if the record no longer holds that weight, and is written by
 * gravados when the dataset reports the record as written. gravaEvidencia does the storing, either
 * as a link of the sealed chain or as a plain row, depending on the company's settings. Notes are
 * removed only after the surrounding transaction commits, so a failed save can be tried again.
 */
#include "receiving/evidenciapesagem.h"

#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/routines/cadeiaevidencia.h"
#include "db/routines/configuracao.h"
#include "db/routines/routines.h"
#include "scale/leitura.h"
#include "session/library.h"
#include "session/messages.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Used when the company keeps no chain. It names no code column, since the code comes with the
// chained write.
constexpr QLatin1StringView kInsere(
    "INSERT INTO talmo_pec.evidencia_pesagem\n"
    "  (id_evidencia_pesagem, id_pesagem, tabela, tipo, valor, origem, texto_bruto, estacao, usuario,\n"
    "   motivo, motivo_texto, autorizador)\n"
    "VALUES\n"
    "  (:id, :id_pesagem, :tabela, :tipo, :valor, :origem, :texto_bruto, :estacao, :usuario,\n"
    "   :motivo, :motivo_texto, :autorizador)");

// Stores a missing text as NULL, so it is not confused with a text that was given.
QVariant nuloSeVazio(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Decides whether a note still matches its record. Two nulls are equal and a null never equals a
// value. Numbers compare by value, so the text "1250" matches 1250.00, and anything else compares
// as text.
bool mesmoValor(const QVariant& a, const QVariant& b)
{
    const bool nulo = db::isNullValue(a);
    if (nulo || db::isNullValue(b))
        return nulo == db::isNullValue(b);
    const auto x = Decimal::fromVariant(a);
    const auto y = Decimal::fromVariant(b);
    if (x && y)
        return *x == *y;
    return a.toString() == b.toString();
}

} // namespace

// The returned word is stored in the row and compared again when evidence is shown, so changing it
// would leave existing rows unrecognised. The same holds for textoTipo and textoOrigem.
QString textoTabela(TabelaPesagem tabela)
{
    return tabela == TabelaPesagem::PesagemGado ? QStringLiteral("PESAGEM_GADO") : QStringLiteral("LOTE_ABATE_PESAGEM");
}

QString textoTipo(TipoEvidencia tipo)
{
    switch (tipo) {
    case TipoEvidencia::Bruto: return QStringLiteral("bruto");
    case TipoEvidencia::Tara: return QStringLiteral("tara");
    case TipoEvidencia::Animal: return QStringLiteral("animal");
    case TipoEvidencia::Edicao: return QStringLiteral("edicao");
    case TipoEvidencia::Estorno: return QStringLiteral("estorno");
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return {};
}

QString textoOrigem(OrigemEvidencia origem)
{
    switch (origem) {
    case OrigemEvidencia::Balanca: return QStringLiteral("balanca");
    case OrigemEvidencia::Arquivo: return QStringLiteral("arquivo");
    case OrigemEvidencia::PesagemGeral: return QStringLiteral("pesagem_geral");
    case OrigemEvidencia::Digitado: return QStringLiteral("digitado");
    case OrigemEvidencia::SemLeitura: return QStringLiteral("sem_leitura");
    case OrigemEvidencia::TaraArmazenada: return QStringLiteral("tara_armazenada");
    }
    return {};
}

void gravaEvidencia(QSqlDatabase db, TabelaPesagem tabela, const QVariant& idPesagem, TipoEvidencia tipo,
                    const QVariant& valor, OrigemEvidencia origem, const QString& textoBruto,
                    const AutorizacaoDigitado& autorizacao)
{
    // A row without its weighing could never be traced back to a weight, so a null key is refused
    // before anything is opened or numbered.
    if (db::isNullValue(idPesagem))
        throw db::Error(QStringLiteral("Evidência de pesagem sem a pesagem"));
    if (autorizacao.recusada)
        msg::fail(QCoreApplication::translate("EvidenciaPesagem",
                                              "O peso digitado não foi autorizado: digite-o de novo e informe o "
                                              "motivo e a autorização."));
    // Shortened once, ahead of the choice below, so the chained and the plain write keep identical
    // texts.
    const QString motivo = autorizacao.motivo.left(20);
    const QString motivoTexto = autorizacao.texto.left(200);
    const QString autorizador = autorizacao.autorizador.left(30);
    db::Transaction tx(db);
    // The setting is read for each weight, so turning the chain on or off applies from the next
    // one written.
    if (configuracao::daEmpresa(db, routines::getEmpresa(db)).evidenciaEncadeada) {
        // The error raised when there is no usable key is not caught here. The write then fails
        // instead of falling back to a plain row, which would leave a gap in what the chain
        // covers.
        const QByteArray chave = evidencia::chaveDaPlanta();
        evidencia::Linha l;
        l.id = ProximoSequencial(QStringLiteral("TALMO_PEC.SQ_EVIDENCIA_PESAGEM"));
        l.idPesagem = idPesagem;
        l.tabela = textoTabela(tabela);
        l.tipo = textoTipo(tipo);
        l.valor = valor;
        l.origem = textoOrigem(origem);
        l.textoBruto = textoBruto.left(TamanhoTextoBruto);
        // Workstation and user are taken at the time of writing, not when the weight was noted.
        l.estacao = NomeComputador().left(100);
        l.usuario = UsuarioAtual().left(30);
        l.motivo = motivo;
        l.motivoTexto = motivoTexto;
        l.autorizador = autorizador;
        evidencia::grava(db, l, chave);
        tx.commit();
        // Leaves here so that the plain insert below does not add a second row for the same
        // weight.
        return;
    }
    db::execute(db, kInsere,
                {{QStringLiteral("id"), ProximoSequencial(QStringLiteral("TALMO_PEC.SQ_EVIDENCIA_PESAGEM"))},
                 {QStringLiteral("id_pesagem"), idPesagem},
                 {QStringLiteral("tabela"), textoTabela(tabela)},
                 {QStringLiteral("tipo"), textoTipo(tipo)},
                 {QStringLiteral("valor"), valor},
                 {QStringLiteral("origem"), textoOrigem(origem)},
                 {QStringLiteral("texto_bruto"),
                  textoBruto.isEmpty() ? QVariant() : QVariant(textoBruto.left(TamanhoTextoBruto))},
                 {QStringLiteral("estacao"), NomeComputador().left(100)},
                 {QStringLiteral("usuario"), UsuarioAtual().left(30)},
                 {QStringLiteral("motivo"), nuloSeVazio(motivo)},
                 {QStringLiteral("motivo_texto"), nuloSeVazio(motivoTexto)},
                 {QStringLiteral("autorizador"), nuloSeVazio(autorizador)}});
    tx.commit();
}

EvidenciaPesagem& EvidenciaPesagem::de(Dataset& dataset, TabelaPesagem tabela, const QString& campoChave)
{
    // Returns the existing object for the same table and key field. A new one at each call would
    // hook AfterWriteRecord again and spread the notes over several lists. Only direct children
    // are searched, because the constructor makes the dataset the parent, which also owns and
    // deletes the object.
    for (auto* e : dataset.findChildren<EvidenciaPesagem*>(Qt::FindDirectChildrenOnly))
        if (e->m_tabela == tabela && e->m_campoChave.compare(campoChave, Qt::CaseInsensitive) == 0)
            return *e;
    return *new EvidenciaPesagem(dataset, tabela, campoChave);
}

EvidenciaPesagem::EvidenciaPesagem(Dataset& dataset, TabelaPesagem tabela, const QString& campoChave)
    : QObject(&dataset), m_dataset(dataset), m_tabela(tabela), m_campoChave(campoChave)
{
    // Joins whatever the dataset's owner set before.
    Dataset::RecordWriteEvent anterior = dataset.AfterWriteRecord;
    // The handler is stored in the dataset and can outlive this object, so it goes through a
    // guarded pointer and not through this.
    QPointer<EvidenciaPesagem> self(this);
    dataset.AfterWriteRecord = [self, anterior](Dataset& d, Dataset::UpdateKind kind, const std::vector<QVariant>& v) {
        // The earlier handler runs first and runs even when there are no notes. Code that assigns
        // AfterWriteRecord later must call the one it replaces in the same way, or the evidence
        // stops being written.
        if (anterior)
            anterior(d, kind, v);
        if (self && !self->m_pendentes.empty())
            self->gravados(kind == Dataset::usDeleted, v);
    };
    // A note whose weight is no longer in its record goes: cancelled or
    // reverted records, a weight typed over, the dataset read again.
    const auto confere = [this] {
        // The lambda has the same name as the method, so the call needs this-> to reach the
        // method.
        if (!m_pendentes.empty())
            this->confere();
    };
    connect(&dataset, &Dataset::rowChanged, this, confere);
    connect(&dataset, &Dataset::rowRemoved, this, confere);
    connect(&dataset, &Dataset::resetDone, this, confere);
    connect(&dataset, &Dataset::currentRowChanged, this, confere);
}

EvidenciaPesagem::~EvidenciaPesagem() = default;

// Gives -1 for a closed dataset or an unknown field. The number serves both as the column in the
// dataset and as the position in the list of written values.
int EvidenciaPesagem::indice(const QString& campo) const
{
    const Field* f = m_dataset.Active() ? m_dataset.FindField(campo) : nullptr;
    return f ? f->Index() : -1;
}

// Takes the weight from the field itself, so the caller must put both the weight and the record's
// key in place first. A key changed afterwards no longer matches the note, and confere drops it.
void EvidenciaPesagem::anota(const QString& campo, TipoEvidencia tipo, OrigemEvidencia origem,
                             const QString& textoBruto, const AutorizacaoDigitado& autorizacao)
{
    const int c = indice(campo);
    const int k = indice(m_campoChave);
    const int linha = m_dataset.currentRow();
    if (c < 0 || k < 0 || linha < 0)
        throw db::Error(QStringLiteral("Evidência de pesagem: não há o campo '%1' no registro atual").arg(campo));
    const QVariant chave = m_dataset.value(linha, k);
    // One note per field and record: weighing the same truck twice before saving leaves only the
    // second reading to be written.
    std::erase_if(m_pendentes, [&](const Pendente& p) {
        return p.campo.compare(campo, Qt::CaseInsensitive) == 0 && mesmoValor(p.chave, chave);
    });
    // The serial number identifies this very note, even if a later one has the same key and field.
    m_pendentes.push_back({++m_serie, chave, campo, m_dataset.value(linha, c), tipo, origem, textoBruto, autorizacao});
}

void EvidenciaPesagem::anotaLeitura(const QString& campo, TipoEvidencia tipo, const LeituraBalanca& leitura)
{
    const QString& texto = leitura.TextoNumero();
    // A reading with no scale text is still recorded, but marked as having none, so it does not
    // pass for a stable scale reading.
    anota(campo, tipo, texto.isEmpty() ? OrigemEvidencia::SemLeitura : OrigemEvidencia::Balanca, texto);
}

void EvidenciaPesagem::confere()
{
    const int k = indice(m_campoChave);
    // Each note is looked up by key over all the rows, since the user may have moved to another
    // record. If 15200 was noted and the field now holds 15230, the note goes; it also goes when
    // no row has its key or the dataset is closed.
    std::erase_if(m_pendentes, [&](const Pendente& p) {
        const int c = indice(p.campo);
        if (k < 0 || c < 0)
            return true;
        for (int linha = 0; linha < m_dataset.rowCount(); ++linha)
            if (mesmoValor(m_dataset.value(linha, k), p.chave))
                return !mesmoValor(m_dataset.value(linha, c), p.valor);
        return true;
    });
}

// Runs for each record written and compares with the values actually written, not with the current
// row, which may be a different record during a save of several.
void EvidenciaPesagem::gravados(bool excluido, const std::vector<QVariant>& valores)
{
    const int k = indice(m_campoChave);
    if (k < 0 || k >= int(valores.size()))
        return;
    const QVariant chave = valores[k];
    std::vector<quint64> feitos;
    for (const Pendente& p : m_pendentes) {
        // Notes of other records stay until their own turn to be written.
        if (!mesmoValor(p.chave, chave))
            continue;
        // A deletion, or a weight replaced without a note of its own,
        // takes the note with it unwritten.
        const int c = indice(p.campo);
        if (!excluido && c >= 0 && c < int(valores.size()) && mesmoValor(valores[c], p.valor))
            gravaEvidencia(m_dataset.Database(), m_tabela, chave, p.tipo, p.valor, p.origem, p.texto, p.autorizacao);
        // Marked as done whether or not a row was written, so a deleted record or a replaced
        // weight leaves no note behind.
        feitos.push_back(p.serie);
    }
    if (feitos.empty())
        return;
    // Forgotten once the save commits; a rollback keeps them for the next.
    QPointer<EvidenciaPesagem> self(this);
    // Works from serial numbers because the list may change before the transaction ends. If notes
    // 4 and 5 were written and the weight is noted again as 6, the commit removes 4 and 5 and
    // keeps 6. The object may also be gone by then, hence the guarded pointer.
    db::afterTransaction(m_dataset.Database(), [self, feitos](bool committed) {
        if (!self || !committed)
            return;
        std::erase_if(self->m_pendentes, [&](const Pendente& p) {
            return std::find(feitos.begin(), feitos.end(), p.serie) != feitos.end();
        });
    });
}
