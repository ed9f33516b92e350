/*
 * Turns a weight from the weighbridge file, the scale or the vehicle's stored tare into one Lido,
 * and writes that Lido into a weighing row without posting it. For a tare, the caller asks for an
 * offer first, reads a weight if there is none or it is declined, registers the result with
 * guardaTaraFresca and then calls grava. A registered tare waits in an object attached to the
 * dataset. When the row is written, that object compares the saved values with the waiting tare
 * and only on a match makes it the vehicle's stored tare.
 */
#include "receiving/capturapeso.h"

#include "db/core/transaction.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/routines/configuracao.h"
#include "db/routines/routines.h"
#include "scale/arquivobalanca.h"
#include "scale/leitura.h"
#include "scale/retornozero.h"
#include "session/datamodule.h"
#include "session/library.h"
#include "session/messages.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

// The messages were first translated on the truck weighing; they keep its
// context, so both screens show them translated.
namespace CapturaPeso {

namespace {

// grava uses these names both for the fields and for the evidence, so the two agree.
constexpr QLatin1StringView kBruto("Peso Bruto");
constexpr QLatin1StringView kTara("Tara");
constexpr QLatin1StringView kChave("ID_PESAGEM_GADO");

bool mesmo(const QVariant& a, const QVariant& b)
{
    // Keys may arrive as different variant types, so they are compared as numbers when both
    // convert: an integer 15 matches a decimal 15. Otherwise the texts must be equal, and a null
    // matches nothing there, not even another null.
    const auto x = Decimal::fromVariant(a);
    const auto y = Decimal::fromVariant(b);
    if (x && y)
        return *x == *y;
    return !db::isNullValue(a) && !db::isNullValue(b) && a.toString() == b.toString();
}

// The tare weighed into a row, waiting for that row's save to become the
// vehicle's stored tare. One per dataset, its child.
class TaraPendente : public QObject {
public:
    static TaraPendente& de(Dataset& pesagem)
    {
        // The class has no Q_OBJECT macro, so the child is found with dynamic_cast. Reusing it
        // keeps AfterWriteRecord from being wrapped again at each weighing.
        for (QObject* o : pesagem.children())
            if (auto* t = dynamic_cast<TaraPendente*>(o))
                return *t;
        return *new TaraPendente(pesagem);
    }

    struct Fresca {
        QVariant chave;
        Decimal peso;
        // The stored tare that was offered and the distance from it in divisions; both stay empty
        // when there was no offer.
        std::optional<Decimal> anterior;
        std::optional<qint64> divisoes;
        // Called at the save and not at the weighing, so a plate entered in between is the one
        // that counts.
        std::function<QString()> placa;
    };
    // Empty while no tare waits. Only one can wait per dataset, and a newer weighing replaces it.
    std::optional<Fresca> fresca;

private:
    explicit TaraPendente(Dataset& pesagem) : QObject(&pesagem), m_pesagem(pesagem)
    {
        // Joins whatever the dataset's owner or its evidence set before.
        Dataset::RecordWriteEvent anterior = pesagem.AfterWriteRecord;
        QPointer<TaraPendente> self(this);
        // The earlier handler is copied and called first. Code that sets AfterWriteRecord after
        // this must chain it in the same way, or the waiting tare is not stored.
        pesagem.AfterWriteRecord = [self, anterior](Dataset& d, Dataset::UpdateKind kind,
                                                    const std::vector<QVariant>& v) {
            if (anterior)
                anterior(d, kind, v);
            // Deletions reach the earlier handler but not gravado, since a removed row confirms no
            // tare.
            if (self && self->fresca && kind != Dataset::usDeleted)
                self->gravado(v);
        };
    }

    QVariant valor(const std::vector<QVariant>& v, const QString& campo) const
    {
        // The values are looked up by field index. An unknown field or an index outside the vector
        // gives a null variant instead of reading past the end.
        const Field* f = m_pesagem.FindField(campo);
        return f && f->Index() >= 0 && f->Index() < int(v.size()) ? v[size_t(f->Index())] : QVariant();
    }

    void gravado(const std::vector<QVariant>& v)
    {
        const QVariant chave = valor(v, kChave);
        // The hook also runs for other rows of the dataset; a different key leaves the tare
        // waiting for its own row.
        if (!mesmo(chave, fresca->chave))
            return;
        const auto salva = Decimal::fromVariant(valor(v, kTara));
        // Without a plate function, or with a plate that yields no vehicle, nothing is stored for
        // this save.
        const auto veiculo = tara::veiculo(fresca->placa ? fresca->placa() : QString());
        // A tare typed over the weighed one is no stored tare.
        if (veiculo && salva && *salva == fresca->peso)
            tara::grava(
                m_pesagem.Database(), *veiculo,
                {fresca->peso, DataHoraServidor(), UsuarioAtual(), textoTabela(TabelaPesagem::PesagemGado), chave},
                fresca->anterior, fresca->divisoes);
        // Forgotten once the save commits; a rollback keeps it for the next.
        QPointer<TaraPendente> self(this);
        const Decimal peso = fresca->peso;
        db::afterTransaction(m_pesagem.Database(), [self, chave, peso](bool committed) {
            // Key and weight are checked again at the commit, so a newer tare weighed since the
            // write is not dropped. A tare that was not stored, because it was typed over or had
            // no vehicle, is forgotten here too.
            if (self && committed && self->fresca && mesmo(self->fresca->chave, chave) && self->fresca->peso == peso)
                self->fresca.reset();
        });
    }

    Dataset& m_pesagem;
};

} // namespace

bool balancaToledo(const Dataset* parametro)
{
    // A missing row or a missing field counts as another brand, and le then takes the current
    // server time.
    const Field* marca = parametro && parametro->Active() && !parametro->IsEmpty()
        ? parametro->FindField(QStringLiteral("balanca"))
        : nullptr;
    return marca && marca->AsString() == QLatin1String("TOLEDO");
}

std::optional<Lido> le(Qual qual, const Fonte& fonte)
{
    Lido lido;
    // A configured file takes precedence over the scale, and the return to zero is not checked on
    // this path.
    if (!db::isNullValue(fonte.arquivo)) {
        const Rotinas::LeituraArquivoBalanca arquivo = Rotinas::LeArquivoBalancaOuAvisa(fonte.arquivo.toString());
        lido.peso = arquivo.peso;
        lido.origem = OrigemEvidencia::Arquivo;
        lido.texto = arquivo.linha;
        lido.hora = DataHoraServidor().time();
        return lido;
    }
    // Only the gross weight is held back; a tare is read without waiting for zero.
    if (qual == Bruto && !RetornoZero::liberaBruto(*fonte.leitura))
        return std::nullopt;
    const CapturaLeitura captura = fonte.leitura->Captura();
    lido.peso = captura.peso;
    lido.texto = captura.texto;
    // An empty text is the sign that the scale gave no reading. The weight is still returned, with
    // an origin that says so.
    lido.origem = captura.texto.isEmpty() ? OrigemEvidencia::SemLeitura : OrigemEvidencia::Balanca;
    // The warning does not end the capture: the caller still receives the weight and stores it.
    if (captura.motivo == CapturaLeitura::Motivo::Antiga)
        msg::show(msg::Kind::Warning, QCoreApplication::translate("TF_RecebimentoGadoDetalhePesagem", "Atenção"),
                  QCoreApplication::translate("TF_RecebimentoGadoDetalhePesagem",
                                              "Sem leitura recente da balança: o peso não foi capturado."));
    // A TOLEDO scale's readings carry the time the screen was opened.
    lido.hora = balancaToledo(fonte.parametro) ? fonte.abertura.time() : DataHoraServidor().time();
    return lido;
}

void calculaLiquido(Dataset& pesagem)
{
    // A gross weight of 24500 and a tare of 9800 give 14700. The result is not limited to positive
    // values: with a gross weight of 0 the same tare gives -9800.
    const Decimal liquido = pesagem.FieldByName(kBruto).AsDecimal() - pesagem.FieldByName(kTara).AsDecimal();
    pesagem.FieldByName(QStringLiteral("Peso Líquido")).setValue(QVariant::fromValue(liquido));
}

EvidenciaPesagem& evidencia(Dataset& pesagem)
{
    return EvidenciaPesagem::de(pesagem, TabelaPesagem::PesagemGado, kChave);
}

void grava(Dataset& pesagem, Qual qual, const Lido& lido, const QVariant& data, LeituraBalanca* leitura)
{
    const bool bruto = qual == Bruto;
    const QString campo = bruto ? QString(kBruto) : QString(kTara);
    pesagem.FieldByName(campo).setValue(QVariant::fromValue(lido.peso));
    pesagem.FieldByName(bruto ? QStringLiteral("Data Peso Bruto") : QStringLiteral("Data Tara")).setValue(data);
    pesagem.FieldByName(bruto ? QStringLiteral("Horário Peso Bruto") : QStringLiteral("Horário Tara"))
        .setValue(lido.hora.toString(QStringLiteral("HH:mm")));
    // Comes after the weight is set, because both weights are read back from the row.
    calculaLiquido(pesagem);
    // One field serves both weights, so whoever takes the second one replaces the name left by the
    // first.
    pesagem.FieldByName(QStringLiteral("Balanceiro")).setValue(UsuarioAtual());
    evidencia(pesagem).anota(campo, bruto ? TipoEvidencia::Bruto : TipoEvidencia::Tara, lido.origem, lido.texto);
    // Only a weight the scale gave holds the next truck back until zero (a
    // 0 stored for want of a stable reading weighed nothing).
    if (bruto && leitura && lido.origem == OrigemEvidencia::Balanca)
        RetornoZero::brutoCapturado(*leitura);
}

// --- Stored tare -------------------------------------------------------------------------

bool taraArmazenadaLigada()
{
    const QSqlDatabase db = session::dataBase();
    return configuracao::daEmpresa(db, routines::getEmpresa(db)).taraArmazenada;
}

std::optional<tara::Armazenada> taraOferecida(const QString& placa)
{
    const QSqlDatabase db = session::dataBase();
    const configuracao::Empresa c = configuracao::daEmpresa(db, routines::getEmpresa(db));
    // The setting and the plate are tested first, so the stored tare is looked up only for a
    // company that uses it and a plate that yields a vehicle.
    if (!c.taraArmazenada)
        return std::nullopt;
    const auto v = tara::veiculo(placa);
    if (!v)
        return std::nullopt;
    // The age is judged by the server's clock, not the station's, against the company's limit in
    // days.
    return tara::valida(db, *v, DataHoraServidor(), c.taraValidadeDias);
}

bool usaTaraArmazenada(const tara::Armazenada& armazenada)
{
    return msg::confirm(
        QCoreApplication::translate("TF_RecebimentoGadoDetalhePesagem", "%1. Usar a tara armazenada em vez de pesar?")
            .arg(tara::textoOferta(armazenada)));
}

Lido daTaraArmazenada(const tara::Armazenada& armazenada)
{
    Lido lido;
    lido.peso = armazenada.peso;
    lido.origem = OrigemEvidencia::TaraArmazenada;
    // Trimming removes the blank that is left over when the table name or the id is empty.
    lido.texto = QStringLiteral("%1 %2").arg(armazenada.tabela, armazenada.idPesagem.toString()).trimmed();
    // The hour at which the offer was accepted, not that of the weighing the tare came from.
    lido.hora = DataHoraServidor().time();
    return lido;
}

void guardaTaraFresca(Dataset& pesagem, const Lido& lido, const std::optional<tara::Armazenada>& armazenada,
                      std::function<QString()> placa)
{
    TaraPendente& pendente = TaraPendente::de(pesagem);
    // Dropped before the tests, so each early return below leaves no older tare waiting for the
    // next save.
    pendente.fresca.reset();
    // An accepted stored tare stops here as well: keeping it again would give it a new time
    // without a new weighing.
    if (lido.origem != OrigemEvidencia::Balanca && lido.origem != OrigemEvidencia::Arquivo)
        return;
    const QSqlDatabase db = session::dataBase();
    const configuracao::Empresa c = configuracao::daEmpresa(db, routines::getEmpresa(db));
    if (!c.taraArmazenada)
        return;
    // The values follow the order of the fields in Fresca. The two empty ones are the earlier tare
    // and the divisions, filled only when there was an offer.
    TaraPendente::Fresca f{pesagem.FieldByName(kChave).Value(), lido.peso, {}, {}, std::move(placa)};
    if (armazenada) {
        const Decimal divisao = configuracao::daEstacao(db, NomeComputador()).divisaoBalanca;
        f.anterior = armazenada->peso;
        f.divisoes = tara::divisoes(lido.peso, armazenada->peso, divisao);
        // The drift only warns; the new tare is still kept for the save.
        if (tara::deriva(lido.peso, armazenada->peso, divisao, c.taraDivisoes))
            msg::show(msg::Kind::Warning, QCoreApplication::translate("TF_RecebimentoGadoDetalhePesagem", "Atenção"),
                      QCoreApplication::translate("TF_RecebimentoGadoDetalhePesagem",
                                                  "A tara pesada difere %1 divisões da tara armazenada (%2).")
                          .arg(*f.divisoes)
                          .arg(tara::textoOferta(*armazenada)));
    }
    // Set as the last step, so an exception in the steps above leaves nothing waiting.
    pendente.fresca = std::move(f);
}

} // namespace CapturaPeso
