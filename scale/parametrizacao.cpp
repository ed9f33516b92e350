/*
 * Fills the peripheral parameter record of a workstation, from the database or from JSON, and
 * writes it back out as JSON. One table, campos(), ties a field's JSON key and result column to
 * its member and conversion mode, and sqlParametros has to select the columns the table names.
 * Values from both sources reach atribui as QVariant, where the member's type picks the
 * conversion, so both follow the same rules apart from enumeration ordinals, which the JSON reader
 * handles first. A failed conversion is a db::Error on the database side and a
 * std::invalid_argument on the JSON side.
 */
#include "scale/parametrizacao.h"

#include "db/core/sql.h"

#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;

// Matches the whole text without regard to case and without trimming. There is no error result: a
// null, empty or unknown text falls through to ppEspaco, the same value "ESPAÇO" gives.
TParidadePeriferico ParidadeDoTexto(const QVariant& texto)
{
    const QString t = texto.toString().toUpper();
    if (t == QLatin1String("NENHUM"))
        return ppNenhum;
    if (t == QLatin1String("PAR"))
        return ppPar;
    // The accented letter needs a UTF-16 literal, because QLatin1String would take the two UTF-8
    // bytes of Í for two characters. The accent counts: "ímpar" matches after toUpper, "IMPAR"
    // does not.
    if (t == QStringLiteral("ÍMPAR"))
        return ppImpar;
    if (t == QLatin1String("MARCA"))
        return ppMarca;
    return ppEspaco;
}

// Works like ParidadeDoTexto, but here a null, empty or unknown text means cfNenhum, so "NENHUM"
// needs no comparison of its own.
TControleFluxo ControleFluxoDoTexto(const QVariant& texto)
{
    const QString t = texto.toString().toUpper();
    if (t == QLatin1String("HARDWARE"))
        return cfHardware;
    if (t == QLatin1String("SOFTWARE"))
        return cfSoftware;
    return cfNenhum;
}

// Gives the text ParidadeDoTexto turns back into the same value. ppEspaco leaves the switch for
// the last return, which also covers a value outside the enumeration; with no default label the
// compiler can still warn about an enumerator left out.
QString TextoParidade(TParidadePeriferico p)
{
    switch (p) {
    case ppNenhum: return QStringLiteral("NENHUM");
    case ppPar: return QStringLiteral("PAR");
    case ppImpar: return QStringLiteral("ÍMPAR");
    case ppMarca: return QStringLiteral("MARCA");
    case ppEspaco: break;
    }
    return QStringLiteral("ESPAÇO");
}

// Counterpart of ControleFluxoDoTexto; cfNenhum and a value outside the enumeration both end at
// "NENHUM", so the result is one of the three known texts.
QString TextoControleFluxo(TControleFluxo c)
{
    switch (c) {
    case cfNenhum: break;
    case cfHardware: return QStringLiteral("HARDWARE");
    case cfSoftware: return QStringLiteral("SOFTWARE");
    }
    return QStringLiteral("NENHUM");
}

// Device paths can be case sensitive, so only a name made entirely of COM and digits is
// upper-cased: "com3" becomes "COM3", while "/dev/ttyUSB0" is returned unchanged. Blanks around a
// COM name are accepted by the pattern and stay in the result.
QString NomePortaParametrizada(const QString& nome)
{
    static const QRegularExpression com(QStringLiteral("^\\s*COM\\d+\\s*$"), QRegularExpression::CaseInsensitiveOption);
    return com.match(nome).hasMatch() ? nome.toUpper() : nome;
}

namespace {
using P = TParametrizacaoPeriferico;

// How a stored value becomes a field.
enum class Modo {
    Texto,       // as stored
    Maiusculas,  // upper case
    Porta,       // a port name: COMn upper-cased, device paths as stored
    PrimeiroCar, // first character only
    // A bool member gets this test from atribui whatever mode its row names, so 2 reads as false
    // there.
    Um,          // true only when equal to 1
    Numero,      // integer (a text must hold a whole number)
    // Keeps the fraction of a double member, so 1.5 stop bits remain 1.5.
    Real,
    // Rounds half to even through inteiroArredondado: 1.5 becomes 2 and 2.5 becomes 2 as well.
    Inteiro, // whole number, whatever the stored fraction
    Chave,   // number kept as a variant, null stays null
};

using Membro = std::variant<bool P::*, int P::*, qint16 P::*, double P::*, QString P::*, Decimal P::*,
                            TParidadePeriferico P::*, TControleFluxo P::*, QVariant P::*>;

// One row of the field table. The two names must outlive the row, since only the pointers are
// kept; string literals do.
struct Campo {
    // Key of the field in JSON, compared with its exact case, and the name shown in the JSON
    // reader's errors.
    const char* nome;
    // Name under which the query returns the value, also quoted in conversion errors. Two rows may
    // share one: PROTOCOLO_CAPTURA_PESO fills both protocoloBalancaPrix and protocoloCapturaPeso.
    const char* coluna;
    // The alternative held here selects the conversion in atribui and the output form in
    // ParametrizacaoParaJson. Each member type may occur only once in the variant, because
    // std::get and std::holds_alternative look it up by type. A new type needs a branch in both
    // visitors, or its fields would be passed over in silence.
    Membro membro;
    // Refines the conversion of QString and double members; for the other types the member's type
    // alone decides.
    Modo modo;
};

// Fields in declared order (Parametrizado is not a column).
const std::vector<Campo>& campos()
{
    // Built on the first call and kept for the life of the program, so pointers to its rows stay
    // valid. A new row also needs its column in sqlParametros, since the database load asks the
    // query for every coluna listed here. The order of the rows is the order of the keys in the
    // JSON output.
    static const std::vector<Campo> c = {
        {"ArmazenaBuffer", "ARMAZENA_BUFFER", &P::ArmazenaBuffer, Modo::Um},
        {"Balanca", "NOME_MODELO_BALANCA", &P::Balanca, Modo::Maiusculas},
        {"TipoRotinaBalanca", "ROTINA", &P::TipoRotinaBalanca, Modo::Maiusculas},
        {"PortaComunicacao", "PORTA", &P::PortaComunicacao, Modo::Porta},
        {"TempoEspera", "SLEEP", &P::TempoEspera, Modo::Numero},
        {"CaracterEstab", "CARACTER_ESTAB", &P::CaracterEstab, Modo::PrimeiroCar},
        {"CaracterOsc", "CARACTER_ZERADA", &P::CaracterOsc, Modo::PrimeiroCar},
        {"MascaraStringPeso", "MASCARA_STRING_PESO", &P::MascaraStringPeso, Modo::Texto},
        {"UtilizaEstabilizacaoBalanca", "UTILIZA_ESTABILIZACAO_BALANCA", &P::UtilizaEstabilizacaoBalanca, Modo::Numero},
        {"UtilizaEstabilizacaoBalancao", "UTILIZA_ESTABILIZACAO_BALANCAO", &P::UtilizaEstabilizacaoBalancao,
         Modo::Numero},
        {"TamanhoBuffer", "TAMANHO_BUFFER", &P::TamanhoBuffer, Modo::Numero},
        {"TamanhoString", "TAMANHO_STRING", &P::TamanhoString, Modo::Numero},
        {"NumeroDecimais", "NUMERO_DECIMAIS", &P::NumeroDecimais, Modo::Numero},
        {"CaracterInicio", "INICIO_STRING", &P::CaracterInicio, Modo::Numero},
        {"CaracterFim", "FIM_STRING", &P::CaracterFim, Modo::Numero},
        {"PosicoesInicioPeso", "POSICOES_PESO", &P::PosicoesInicioPeso, Modo::Numero},
        {"PosicoesInicioEstab", "POSICOES_ESTAB", &P::PosicoesInicioEstab, Modo::Numero},
        {"QuantidadeVerificacaoPeso", "QUANTIDADE_VERIFICACAO_PESO", &P::QuantidadeVerificacaoPeso, Modo::Numero},
        {"VariacaoVerificacaoPeso", "VARIACAO_VERIFICACAO_PESO", &P::VariacaoVerificacaoPeso, Modo::Inteiro},
        {"BitsSegundos", "BITS_SEGUNDOS", &P::BitsSegundos, Modo::Numero},
        {"BitsDados", "BITS_DADOS", &P::BitsDados, Modo::Numero},
        {"BitsParada", "BITS_PARADA", &P::BitsParada, Modo::Real},
        {"Paridade", "PARIDADE", &P::Paridade, Modo::Texto},
        {"ControleFluxo", "CONTROLE_FLUXO", &P::ControleFluxo, Modo::Texto},
        {"IntervaloPeso", "INTERVALO_PESO", &P::IntervaloPeso, Modo::Numero},
        {"PortaComunicacaoLeitor", "PORTA_LEITOR", &P::PortaComunicacaoLeitor, Modo::Porta},
        {"TipoLeitor", "TIPO_LEITOR", &P::TipoLeitor, Modo::Texto},
        {"StringInicioLeitor", "STRING_INICIO_LEITOR", &P::StringInicioLeitor, Modo::Texto},
        {"StringFimLeitor", "STRING_FIM_LEITOR", &P::StringFimLeitor, Modo::Texto},
        {"BitsSegundosLeitor", "BITS_SEGUNDOS_LEITOR", &P::BitsSegundosLeitor, Modo::Numero},
        {"BitsDadosLeitor", "BITS_DADOS_LEITOR", &P::BitsDadosLeitor, Modo::Numero},
        {"BitsParadaLeitor", "BITS_PARADA_LEITOR", &P::BitsParadaLeitor, Modo::Real},
        {"ParidadeLeitor", "PARIDADE_LEITOR", &P::ParidadeLeitor, Modo::Texto},
        {"ControleFluxoLeitor", "CONTROLE_FLUXO_LEITOR", &P::ControleFluxoLeitor, Modo::Texto},
        {"EnviarFeedBackLeitorSerial", "ENVIAR_FEEDBACK_LEITOR_SERIAL", &P::EnviarFeedBackLeitorSerial, Modo::Numero},
        {"FormaEnvioPeso", "FORMA_ENVIO_PESO", &P::FormaEnvioPeso, Modo::Numero},
        {"PosicaoInicioIndicadorPesagem", "POSICAO_INICIO_SEQ_PESAGEM", &P::PosicaoInicioIndicadorPesagem,
         Modo::Numero},
        {"TamanhoIndicadorPesagem", "TAMANHO_SEQ_PESAGEM", &P::TamanhoIndicadorPesagem, Modo::Numero},
        {"AtivaLeitor2", "ATIVA_LEITOR_2", &P::AtivaLeitor2, Modo::Numero},
        {"PortaComunicacaoLeitor2", "PORTA_LEITOR_2", &P::PortaComunicacaoLeitor2, Modo::Porta},
        {"TipoLeitor2", "TIPO_LEITOR_2", &P::TipoLeitor2, Modo::Texto},
        {"StringInicioLeitor2", "STRING_INICIO_LEITOR_2", &P::StringInicioLeitor2, Modo::Texto},
        {"StringFimLeitor2", "STRING_FIM_LEITOR_2", &P::StringFimLeitor2, Modo::Texto},
        {"BitsSegundosLeitor2", "BITS_SEGUNDOS_LEITOR_2", &P::BitsSegundosLeitor2, Modo::Numero},
        {"BitsDadosLeitor2", "BITS_DADOS_LEITOR_2", &P::BitsDadosLeitor2, Modo::Numero},
        {"BitsParadaLeitor2", "BITS_PARADA_LEITOR_2", &P::BitsParadaLeitor2, Modo::Real},
        {"ParidadeLeitor2", "PARIDADE_LEITOR_2", &P::ParidadeLeitor2, Modo::Texto},
        {"ControleFluxoLeitor2", "CONTROLE_FLUXO_LEITOR_2", &P::ControleFluxoLeitor2, Modo::Texto},
        {"EnviarFeedBackLeitorSerial2", "ENV_FEEDBACK_LEITOR_SERIAL_2", &P::EnviarFeedBackLeitorSerial2, Modo::Numero},
        {"PortaComunicacaoLeitorPH", "PORTA_LEITOR_PH", &P::PortaComunicacaoLeitorPH, Modo::Porta},
        {"TipoLeitorPH", "TIPO_LEITOR_PH", &P::TipoLeitorPH, Modo::Texto},
        {"BitsSegundosLeitorPH", "BITS_SEGUNDOS_LEITOR_PH", &P::BitsSegundosLeitorPH, Modo::Numero},
        {"BitsDadosLeitorPH", "BITS_DADOS_LEITOR_PH", &P::BitsDadosLeitorPH, Modo::Numero},
        {"BitsParadaLeitorPH", "BITS_PARADA_LEITOR_PH", &P::BitsParadaLeitorPH, Modo::Real},
        {"ParidadeLeitorPH", "PARIDADE_LEITOR_PH", &P::ParidadeLeitorPH, Modo::Texto},
        {"ControleFluxoLeitorPH", "CONTROLE_FLUXO_LEITOR_PH", &P::ControleFluxoLeitorPH, Modo::Texto},
        {"TerminalPossuiLeitorPH", "UTILIZA_LEITOR_PH", &P::TerminalPossuiLeitorPH, Modo::Numero},
        {"StringInicioLeitorPH", "STRING_INICIO_LEITOR_PH", &P::StringInicioLeitorPH, Modo::Texto},
        {"StringFimLeitorPH", "STRING_FIM_LEITOR_PH", &P::StringFimLeitorPH, Modo::Texto},
        {"TamanhoMedicaoPH", "TAMANHO_MEDICAO_PH", &P::TamanhoMedicaoPH, Modo::Numero},
        {"PosicaoInicioMedicaoPH", "POSICAO_INICIO_MEDICAO_PH", &P::PosicaoInicioMedicaoPH, Modo::Numero},
        {"NumeroDecimaisMedicaoPH", "NUMERO_DECIMAIS_MEDICAO_PH", &P::NumeroDecimaisMedicaoPH, Modo::Numero},
        {"UsaSpoolImpressaoEtiqueta", "USA_SPOOL_IMPRESSAO_ETIQUETA", &P::UsaSpoolImpressaoEtiqueta, Modo::Um},
        {"TerminalSemPortaSerial", "TERMINAL_SEM_PORTA_SERIAL", &P::TerminalSemPortaSerial, Modo::Numero},
        {"utilizaRFID", "UTILIZA_RFID", &P::utilizaRFID, Modo::Numero},
        {"EquipClasConfirmacaoAuto", "EQUIP_CLAS_CONFIRMACAO_AUTO", &P::EquipClasConfirmacaoAuto, Modo::Um},
        {"EquipClasCarcIniStr", "EQUIP_CLAS_CARC_INI_STR", &P::EquipClasCarcIniStr, Modo::Texto},
        {"EquipClasCarcFimStr", "EQUIP_CLAS_CARC_FIM_STR", &P::EquipClasCarcFimStr, Modo::Texto},
        {"EquipClasPortaComunicacao", "EQUIP_CLAS_PORTA", &P::EquipClasPortaComunicacao, Modo::Porta},
        {"EquipClasBitsSegundos", "EQUIP_CLAS_BITS_SEGUNDOS", &P::EquipClasBitsSegundos, Modo::Numero},
        {"EquipClasBitsDados", "EQUIP_CLAS_BITS_DADOS", &P::EquipClasBitsDados, Modo::Numero},
        {"EquipClasBitsParada", "EQUIP_CLAS_BITS_PARADA", &P::EquipClasBitsParada, Modo::Inteiro},
        {"EquipClasParidade", "EQUIP_CLAS_PARIDADE", &P::EquipClasParidade, Modo::Texto},
        {"EquipClasControleFluxo", "EQUIP_CLAS_CONTROLE_FLUXO", &P::EquipClasControleFluxo, Modo::Texto},
        {"PosicaoInicialToucinho", "EQUIP_CLAS_INICIO_TOUCINHO", &P::PosicaoInicialToucinho, Modo::Numero},
        {"TamanhoToucinho", "EQUIP_CLAS_TAMANHO_TOUCINHO", &P::TamanhoToucinho, Modo::Numero},
        {"PosicaoInicialLombo", "EQUIP_CLAS_INICIO_LOMBO", &P::PosicaoInicialLombo, Modo::Numero},
        {"TamanhoLombo", "EQUIP_CLAS_TAMANHO_LOMBO", &P::TamanhoLombo, Modo::Numero},
        {"PosicaoCarneMagra", "EQUIP_CLAS_INICIO_PCM", &P::PosicaoCarneMagra, Modo::Numero},
        {"TamanhoCarneMagra", "EQUIP_CLAS_TAMANHO_PCM", &P::TamanhoCarneMagra, Modo::Numero},
        {"ComandoLeituraPrix", "COMANDO_LEITURA_BALANCA", &P::ComandoLeituraPrix, Modo::Numero},
        {"protocoloBalancaPrix", "PROTOCOLO_CAPTURA_PESO", &P::protocoloBalancaPrix, Modo::Numero},
        {"trocarProdBalancaZerada", "TROCAR_PROD_BALANCA_ZERADA", &P::trocarProdBalancaZerada, Modo::Numero},
        {"protocoloCapturaPeso", "PROTOCOLO_CAPTURA_PESO", &P::protocoloCapturaPeso, Modo::Numero},
        {"portaImpressora1", "PORTA_IMPRESSORA_1", &P::portaImpressora1, Modo::Texto},
        {"portaImpressora2", "PORTA_IMPRESSORA_2", &P::portaImpressora2, Modo::Texto},
        {"balancaComunicacao", "COMUNICACAO", &P::balancaComunicacao, Modo::Texto},
        {"balancaIP", "IP", &P::balancaIP, Modo::Texto},
        {"balancaIpPorta", "IP_PORTA", &P::balancaIpPorta, Modo::Numero},
        {"terminalDIF", "TERMINAL_DIF", &P::terminalDIF, Modo::Numero},
        {"detectar_porta_serial", "DETECTAR_PORTA_SERIAL", &P::detectar_porta_serial, Modo::Numero},
        {"id_parametro_balanca_item", "ID_PARAMETRO_BALANCA_ITEM", &P::id_parametro_balanca_item, Modo::Chave},
        {"id_parametro_balanca", "ID_PARAMETRO_BALANCA", &P::id_parametro_balanca, Modo::Chave},
    };
    return c;
}

// Columns kept by both the workstation row and its scale item; the item's
// value wins when it has one.
constexpr QLatin1StringView colunasEstacaoOuItem[] = {"ARMAZENA_BUFFER"_L1,
                                                      "PORTA"_L1,
                                                      "SLEEP"_L1,
                                                      "CARACTER_ESTAB"_L1,
                                                      "CARACTER_ZERADA"_L1,
                                                      "MASCARA_STRING_PESO"_L1,
                                                      "UTILIZA_ESTABILIZACAO_BALANCA"_L1,
                                                      "TAMANHO_STRING"_L1,
                                                      "NUMERO_DECIMAIS"_L1,
                                                      "INICIO_STRING"_L1,
                                                      "FIM_STRING"_L1,
                                                      "POSICOES_PESO"_L1,
                                                      "POSICOES_ESTAB"_L1,
                                                      "QUANTIDADE_VERIFICACAO_PESO"_L1,
                                                      "VARIACAO_VERIFICACAO_PESO"_L1,
                                                      "BITS_SEGUNDOS"_L1,
                                                      "BITS_DADOS"_L1,
                                                      "BITS_PARADA"_L1,
                                                      "PARIDADE"_L1,
                                                      "CONTROLE_FLUXO"_L1,
                                                      "INTERVALO_PESO"_L1};

// Columns taken from the workstation row alone, with no fallback. ID_PARAMETRO_BALANCA is read
// from this side of the join, so it is filled even when the workstation has no scale item.
constexpr QLatin1StringView colunasEstacao[] = {"UTILIZA_ESTABILIZACAO_BALANCAO"_L1,
                                                "TERMINAL_SEM_PORTA_SERIAL"_L1,
                                                "PORTA_LEITOR"_L1,
                                                "TIPO_LEITOR"_L1,
                                                "STRING_INICIO_LEITOR"_L1,
                                                "STRING_FIM_LEITOR"_L1,
                                                "BITS_SEGUNDOS_LEITOR"_L1,
                                                "BITS_DADOS_LEITOR"_L1,
                                                "BITS_PARADA_LEITOR"_L1,
                                                "PARIDADE_LEITOR"_L1,
                                                "CONTROLE_FLUXO_LEITOR"_L1,
                                                "ENVIAR_FEEDBACK_LEITOR_SERIAL"_L1,
                                                "ATIVA_LEITOR_2"_L1,
                                                "PORTA_LEITOR_2"_L1,
                                                "TIPO_LEITOR_2"_L1,
                                                "STRING_INICIO_LEITOR_2"_L1,
                                                "STRING_FIM_LEITOR_2"_L1,
                                                "BITS_SEGUNDOS_LEITOR_2"_L1,
                                                "BITS_DADOS_LEITOR_2"_L1,
                                                "BITS_PARADA_LEITOR_2"_L1,
                                                "PARIDADE_LEITOR_2"_L1,
                                                "CONTROLE_FLUXO_LEITOR_2"_L1,
                                                "ENV_FEEDBACK_LEITOR_SERIAL_2"_L1,
                                                "TAMANHO_STRING_LEITOR_2"_L1,
                                                "PORTA_LEITOR_PH"_L1,
                                                "TIPO_LEITOR_PH"_L1,
                                                "BITS_SEGUNDOS_LEITOR_PH"_L1,
                                                "BITS_DADOS_LEITOR_PH"_L1,
                                                "BITS_PARADA_LEITOR_PH"_L1,
                                                "PARIDADE_LEITOR_PH"_L1,
                                                "CONTROLE_FLUXO_LEITOR_PH"_L1,
                                                "UTILIZA_LEITOR_PH"_L1,
                                                "STRING_INICIO_LEITOR_PH"_L1,
                                                "STRING_FIM_LEITOR_PH"_L1,
                                                "TAMANHO_STRING_LEITOR_PH"_L1,
                                                "TAMANHO_MEDICAO_PH"_L1,
                                                "POSICAO_INICIO_MEDICAO_PH"_L1,
                                                "NUMERO_DECIMAIS_MEDICAO_PH"_L1,
                                                "USA_SPOOL_IMPRESSAO_ETIQUETA"_L1,
                                                "UTILIZA_RFID"_L1,
                                                "EQUIP_CLAS_CONFIRMACAO_AUTO"_L1,
                                                "EQUIP_CLAS_CARC_INI_STR"_L1,
                                                "EQUIP_CLAS_CARC_FIM_STR"_L1,
                                                "EQUIP_CLAS_PORTA"_L1,
                                                "EQUIP_CLAS_BITS_SEGUNDOS"_L1,
                                                "EQUIP_CLAS_BITS_DADOS"_L1,
                                                "EQUIP_CLAS_BITS_PARADA"_L1,
                                                "EQUIP_CLAS_PARIDADE"_L1,
                                                "EQUIP_CLAS_CONTROLE_FLUXO"_L1,
                                                "EQUIP_CLAS_INICIO_TOUCINHO"_L1,
                                                "EQUIP_CLAS_TAMANHO_TOUCINHO"_L1,
                                                "EQUIP_CLAS_INICIO_LOMBO"_L1,
                                                "EQUIP_CLAS_TAMANHO_LOMBO"_L1,
                                                "EQUIP_CLAS_INICIO_PCM"_L1,
                                                "EQUIP_CLAS_TAMANHO_PCM"_L1,
                                                "TROCAR_PROD_BALANCA_ZERADA"_L1,
                                                "PORTA_IMPRESSORA_1"_L1,
                                                "PORTA_IMPRESSORA_2"_L1,
                                                "TERMINAL_DIF"_L1,
                                                "ID_PARAMETRO_BALANCA"_L1};

// Columns taken from the scale item alone. For a workstation without an item the outer join
// returns them as null, which atribui turns into 0, an empty text or, for
// ID_PARAMETRO_BALANCA_ITEM, a null variant.
constexpr QLatin1StringView colunasItem[] = {
    "COMANDO_LEITURA_BALANCA"_L1, "PROTOCOLO_CAPTURA_PESO"_L1,   "COMUNICACAO"_L1, "IP"_L1, "IP_PORTA"_L1,
    "DETECTAR_PORTA_SERIAL"_L1,   "ID_PARAMETRO_BALANCA_ITEM"_L1};

// Assembles the query from the column lists. Each result column must come out under the bare name
// used in campos(), which is why the computed ones carry an alias.
QString sqlParametros()
{
    QStringList cols;
    // The single argument replaces every %1, so SLEEP becomes "COALESCE(PBI.SLEEP, P.SLEEP)
    // SLEEP": the item first, then the workstation.
    for (QLatin1StringView c : colunasEstacaoOuItem)
        cols << QStringLiteral("COALESCE(PBI.%1, P.%1) %1").arg(c);
    // The model name falls back to the one written on the workstation row, the routine to 'G' and
    // the buffer size to 0, so a workstation with no scale linked still gets a routine and a size.
    cols << QStringLiteral("COALESCE(B.NOME_MODELO_BALANCA, P.BALANCA) NOME_MODELO_BALANCA")
         << QStringLiteral("COALESCE(B.ROTINA, 'G') ROTINA")
         << QStringLiteral("COALESCE(PBI.TAMANHO_BUFFER, 0) TAMANHO_BUFFER");
    // These three fall back from the item to the scale model, not to the workstation, and stay
    // null when neither has a value.
    for (const char* c : {"FORMA_ENVIO_PESO", "POSICAO_INICIO_SEQ_PESAGEM", "TAMANHO_SEQ_PESAGEM"})
        cols << QStringLiteral("COALESCE(PBI.%1, B.%1) %1").arg(QLatin1String(c));
    // A plain qualified column keeps its own name in the result, so no alias is needed here or in
    // the next loop.
    for (QLatin1StringView c : colunasEstacao)
        cols << QStringLiteral("P.") + c;
    for (QLatin1StringView c : colunasItem)
        cols << QStringLiteral("PBI.") + c;
    // The outer joins keep a workstation that has no item or no scale. The last condition treats a
    // null PADRAO as 1, which lets through both a workstation without items and an item that
    // leaves the flag empty. It runs after the join, so a workstation whose items all have PADRAO
    // 0 returns no row and counts as not parametrized.
    return QStringLiteral("/*ROTINASBALANCA*/\nSELECT ") + cols.join(QStringLiteral(",\n       "))
        + QStringLiteral(
               "\n  FROM TALMO_PCP.PARAMETRO_BALANCA P"
               "\n  LEFT JOIN TALMO_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA"
               "\n  LEFT JOIN TALMO_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA"
               "\n WHERE P.ESTACAO = :NOME_ESTACAO"
               "\n   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
               "\n   AND COALESCE(PBI.PADRAO, 1) = 1");
}

// Rounds ties to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. Shared by numero and
// atribui, so that whole numbers come out alike for integer, double and Decimal members.
long long inteiroArredondado(const Decimal& d) { return d.roundedHalfEven(0).toLongLong(); }

// A column read as a whole number: numbers round, a text must hold digits
// (an optional sign and surrounding blanks allowed), anything else is the
// conversion error the plant's data layer reports.
long long numero(const QVariant& v, const char* coluna)
{
    // A null column counts as 0 instead of failing, which the columns of a missing scale item
    // depend on. Callers that must tell null from 0 have to test for it before calling.
    if (v.isNull())
        return 0;
    // Texts are parsed strictly and never rounded: " 12 " gives 12, while "12.5", "abc" and an
    // empty text throw. The number 12.5, not being a text, goes on to the rounding below.
    if (v.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const long long n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw db::Error(
                QStringLiteral("'%1' is not a valid integer value (%2)").arg(v.toString(), QLatin1String(coluna)));
        return n;
    }
    const auto d = Decimal::fromVariant(v);
    // A value Decimal cannot represent is refused with the same message as a bad text, so the
    // caller sees one kind of failure.
    if (!d)
        throw db::Error(
            QStringLiteral("'%1' is not a valid integer value (%2)").arg(v.toString(), QLatin1String(coluna)));
    return inteiroArredondado(*d);
}

// Reads a column with its fraction kept. Null counts as 0, as in numero, and a value that cannot
// be converted throws with the value and the column name. Texts have no separate path here;
// Decimal::fromVariant decides about them.
Decimal real(const QVariant& v, const char* coluna)
{
    if (v.isNull())
        return Decimal(0);
    const auto d = Decimal::fromVariant(v);
    if (!d)
        throw db::Error(
            QStringLiteral("'%1' is not a valid floating point value (%2)").arg(v.toString(), QLatin1String(coluna)));
    return *d;
}

// Stores a stored value into its field following the field's mode.
void atribui(P& p, const Campo& c, const QVariant& v)
{
    // The lambda is compiled once for each member type in the variant, and if constexpr drops the
    // branches that do not fit; with a plain if, assignments such as a QString to a bool member
    // would not compile. p.*m is an lvalue, so decltype yields a reference that must be stripped
    // before T can be compared.
    std::visit(
        [&](auto m) {
            using T = std::remove_reference_t<decltype(p.*m)>;
            // Only the value 1 is true; null, 0 and other numbers are false. A text still goes
            // through numero, so "1" is true and "S" throws.
            if constexpr (std::is_same_v<T, bool>) {
                p.*m = !v.isNull() && numero(v, c.coluna) == 1;
            } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, qint16>) {
                p.*m = static_cast<T>(numero(v, c.coluna));
            } else if constexpr (std::is_same_v<T, double>) {
                // The value is read as a Decimal first and becomes a double last, so Inteiro
                // rounds the decimal value and not its binary approximation. With Inteiro 2.5 is
                // stored as 2, with Real as 2.5.
                const Decimal d = real(v, c.coluna);
                p.*m = c.modo == Modo::Inteiro ? double(inteiroArredondado(d)) : d.toDouble();
            } else if constexpr (std::is_same_v<T, Decimal>) {
                // A Decimal member is rounded whatever its mode. ParametrizacaoParaJson relies on
                // that when it writes such a member with toLongLong: a value stored here has no
                // fraction to lose.
                p.*m = Decimal(inteiroArredondado(real(v, c.coluna)));
            } else if constexpr (std::is_same_v<T, QString>) {
                // Null becomes an empty text, which the modes below leave empty. Modo::Texto has
                // no branch, so its text is stored with its case and blanks untouched.
                QString s = v.isNull() ? QString() : v.toString();
                if (c.modo == Modo::Maiusculas)
                    s = s.toUpper();
                else if (c.modo == Modo::Porta)
                    s = NomePortaParametrizada(s);
                else if (c.modo == Modo::PrimeiroCar)
                    s = s.left(1);
                p.*m = s;
            } else if constexpr (std::is_same_v<T, TParidadePeriferico>) {
                // This conversion cannot fail. A null or unknown text overwrites the member's
                // default with ppEspaco, whereas the flow control branch below gives cfNenhum.
                p.*m = ParidadeDoTexto(v);
            } else if constexpr (std::is_same_v<T, TControleFluxo>) {
                p.*m = ControleFluxoDoTexto(v);
            } else if constexpr (std::is_same_v<T, QVariant>) {
                // Keys keep null apart from 0, so a workstation without a scale item has a null
                // id_parametro_balanca_item and not an item numbered 0. Other values are held as
                // qint64 whatever type the driver delivered.
                if (v.isNull())
                    p.*m = QVariant();
                else
                    p.*m = QVariant::fromValue<qint64>(numero(v, c.coluna));
            }
        },
        c.membro);
}
} // namespace

// Loads the parameters of one workstation of one company. When the query finds no row the record
// comes back with its default values and Parametrizado as initialised; a value that cannot be
// converted throws db::Error and no record is returned.
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(QSqlDatabase db, int empresa, const QString& estacao)
{
    TParametrizacaoPeriferico p;
    db::Query q(db, sqlParametros());
    q.bind(QStringLiteral("NOME_ESTACAO"), estacao);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.exec();
    // Only the first row is read; further items that pass the PADRAO condition are not looked at.
    if (!q.next())
        return p;
    // Marks that a row was found. It has no column and no row in campos(), so the loop below does
    // not set it.
    p.Parametrizado = true;
    // Every field is overwritten, also by null columns: once a row exists, a null gives the
    // converted value of null and not the default of the record.
    for (const Campo& c : campos())
        atribui(p, c, q.value(QLatin1String(c.coluna)));
    return p;
}

// Adds a fallback to CarregaParametrizacaoPeriferico: a workstation with no row of its own gets
// the scale name recorded for the company. A workstation that has a row is returned as loaded,
// even if its scale name is empty.
TParametrizacaoPeriferico CarregaParametroPerifericoBusca(QSqlDatabase db, int empresa, const QString& estacao)
{
    TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(db, empresa, estacao);
    if (!p.Parametrizado) {
        db::Query q(db,
                    QStringLiteral("select /*PRG# 3284*/ balanca\n"
                                   "  from talmo_pec.parametros\n"
                                   "where codigo_empresa = :codigo_empresa"));
        q.exec({{QStringLiteral("codigo_empresa"), empresa}});
        // Only the scale name is filled, in upper case like the Maiusculas mode of the main load.
        // Parametrizado stays false, so the caller can still tell that the workstation has no
        // parameters. Without a company row Balanca keeps its default.
        if (q.next())
            p.Balanca = q.value(0).toString().toUpper();
    }
    return p;
}

namespace Rotinas {

namespace {
// Turns a JSON value into the kind of variant a database column would give, so that atribui can
// serve both sources. The field is needed only to name the key in the error.
QVariant valorJson(const nlohmann::ordered_json& v, const Campo& c)
{
    using nlohmann::ordered_json;
    // A JSON null acts like a null column: 0 or false for numbers and flags, an empty text for
    // texts, a null variant for keys.
    if (v.is_null())
        return QVariant();
    // Booleans become 1 or 0 because numero and the bool test work on numbers; true for an integer
    // field therefore stores 1.
    if (v.is_boolean())
        return v.get<bool>() ? 1 : 0;
    // Has to come before the is_number test, which is true for integers too.
    if (v.is_number_integer())
        return QVariant::fromValue<qint64>(v.get<qint64>());
    // Going through the printed number keeps the decimal digits: 0.1 becomes the Decimal 0.1 and
    // not the long expansion of its binary double.
    if (v.is_number())
        return QVariant::fromValue(Decimal::fromString(QString::fromStdString(v.dump())));
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    // Reached by arrays and objects, which no field can hold.
    throw std::invalid_argument(std::string("\"") + c.nome + "\": expected a number, a text or a boolean");
}
} // namespace

// Builds a record from a JSON object. Keys that are left out keep the default of the record,
// unlike null columns in the database load, while an unknown key is refused, so a misspelt name
// does not pass unnoticed. The first bad key or value throws std::invalid_argument and no record
// is returned.
TParametrizacaoPeriferico ParametrizacaoDoJson(const nlohmann::ordered_json& objeto)
{
    if (!objeto.is_object())
        throw std::invalid_argument("the scale parameters must be a JSON object");
    TParametrizacaoPeriferico p;
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        const std::string& nome = it.key();
        if (nome == "Parametrizado") {
            // Parametrizado is not in campos(), so a temporary row is made just to give valorJson
            // the name for its error; its empty column is not read.
            const QVariant v = valorJson(it.value(), Campo{"Parametrizado", "", &P::Parametrizado, Modo::Um});
            // true arrives here as the number 1. So true, 1, "1" and "true" in any case set the
            // flag, and other numbers, texts or null clear it without an error.
            p.Parametrizado = v.toString() == QLatin1String("1")
                || v.toString().compare("true", Qt::CaseInsensitive) == 0;
            continue;
        }
        // Points into the static table, so it stays valid after the search. The names there are
        // all different, so at most one row matches although the loop runs to the end.
        const Campo* campo = nullptr;
        for (const Campo& c : campos())
            if (nome == c.nome)
                campo = &c;
        if (!campo)
            throw std::invalid_argument("unknown scale parameter \"" + nome + "\"");
        // Converted before the enumeration branches so that an array or object is refused for
        // those fields as well.
        QVariant v = valorJson(it.value(), *campo);
        // Enumerations may also be given by their ordinal.
        if (std::holds_alternative<TParidadePeriferico P::*>(campo->membro) && it.value().is_number_integer()) {
            // An ordinal must be handled before atribui, which would read the number as a text,
            // match no parity name and store ppEspaco. The range test takes ppNenhum and ppEspaco
            // as the lowest and highest enumerators. Parity names given as text go on to atribui.
            const auto n = it.value().get<int>();
            if (n < ppNenhum || n > ppEspaco)
                throw std::invalid_argument("\"" + nome + "\": parity ordinal out of range");
            p.*std::get<TParidadePeriferico P::*>(campo->membro) = TParidadePeriferico(n);
            continue;
        }
        if (std::holds_alternative<TControleFluxo P::*>(campo->membro) && it.value().is_number_integer()) {
            // Same reason as for parity: as a text the number would match no name and end as
            // cfNenhum. cfNenhum and cfSoftware must remain the first and last enumerators for
            // this test to hold.
            const auto n = it.value().get<int>();
            if (n < cfNenhum || n > cfSoftware)
                throw std::invalid_argument("\"" + nome + "\": flow control ordinal out of range");
            p.*std::get<TControleFluxo P::*>(campo->membro) = TControleFluxo(n);
            continue;
        }
        try {
            atribui(p, *campo, v);
        } catch (const db::Error& e) {
            // Conversion errors change type here, so a caller reading JSON has only
            // std::invalid_argument to catch for a bad value. The JSON key goes in front because
            // the inner message names the database column, which the sender of the JSON may not
            // know: TempoEspera, for example, is SLEEP there.
            throw std::invalid_argument("\"" + nome + "\": " + e.message().toStdString());
        }
    }
    return p;
}

// Writes every field, defaults included, under the keys ParametrizacaoDoJson accepts, so the
// result can be read back. Enumerations go out as texts and not as ordinals, which keeps the JSON
// independent of the enumerators' numbering.
nlohmann::ordered_json ParametrizacaoParaJson(const TParametrizacaoPeriferico& p)
{
    nlohmann::ordered_json o;
    // Written by hand and first, since the flag has no row in campos().
    o["Parametrizado"] = p.Parametrizado;
    for (const Campo& c : campos()) {
        std::visit(
            [&](auto m) {
                // p is const: the member's type without its const, or no
                // branch below would ever match.
                using T = std::remove_cvref_t<decltype(p.*m)>;
                // A reference avoids copying texts and variants; the branch chosen by T then turns
                // the member into a type the JSON library can store.
                const auto& v = p.*m;
                if constexpr (
                    std::is_same_v<
                        T, bool> || std::is_same_v<T, int> || std::is_same_v<T, qint16> || std::is_same_v<T, double>)
                    o[c.nome] = v;
                else if constexpr (std::is_same_v<T, QString>)
                    o[c.nome] = v.toStdString();
                else if constexpr (std::is_same_v<T, Decimal>)
                    o[c.nome] = v.toLongLong();
                else if constexpr (std::is_same_v<T, TParidadePeriferico>)
                    o[c.nome] = TextoParidade(v).toStdString();
                else if constexpr (std::is_same_v<T, TControleFluxo>)
                    o[c.nome] = TextoControleFluxo(v).toStdString();
                else if constexpr (std::is_same_v<T, QVariant>) {
                    // Keeps an absent key as null, which valorJson and atribui turn back into a
                    // null variant; without this test toLongLong would write it as 0.
                    if (v.isNull())
                        o[c.nome] = nullptr;
                    else
                        o[c.nome] = v.toLongLong();
                }
            },
            c.membro);
    }
    return o;
}

} // namespace Rotinas
