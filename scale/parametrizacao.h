#pragma once
// The workstation's peripheral parameters: the scale (and, for other modules
// of the plant, ear-tag readers, a pH meter, a carcass classification device
// and label printers), per company and workstation.
#include "db/core/decimal.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <nlohmann/json.hpp>

enum TParidadePeriferico : std::uint8_t { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };
enum TControleFluxo : std::uint8_t { cfNenhum, cfHardware, cfSoftware };

// Stored texts of the enumerations. Reading compares in upper case; a text
// the plant did not define gives space parity (null included, and "IMPAR"
// without its accent) and no flow control.
TParidadePeriferico ParidadeDoTexto(const QVariant& texto);
TControleFluxo ControleFluxoDoTexto(const QVariant& texto);
QString TextoParidade(TParidadePeriferico p);
QString TextoControleFluxo(TControleFluxo c);

// A port name as the workstation's parameters keep it: a COMn name in upper
// case (the plant stores "com3" and "COM3" alike), any other name, such as a
// device path, exactly as it was stored.
QString NomePortaParametrizada(const QString& nome);

// A plain value: copied whole wherever it goes. Fields the receiving module
// never reads are carried for the other modules that share the parameters.
struct TParametrizacaoPeriferico {
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString TipoRotinaBalanca;
    QString PortaComunicacao;
    int TempoEspera = 0;
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    int UtilizaEstabilizacaoBalanca = 1;
    int UtilizaEstabilizacaoBalancao = 1;
    int TamanhoBuffer = 0;
    int TamanhoString = 0;
    int NumeroDecimais = 0;
    int CaracterInicio = 0;
    int CaracterFim = 0;
    int PosicoesInicioPeso = 0;
    int PosicoesInicioEstab = 0;
    int QuantidadeVerificacaoPeso = 0;
    Decimal VariacaoVerificacaoPeso; // always a whole number
    int BitsSegundos = 0;
    int BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;
    int IntervaloPeso = 0;

    QString PortaComunicacaoLeitor;
    QString TipoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    int BitsSegundosLeitor = 0;
    int BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = ppNenhum;
    TControleFluxo ControleFluxoLeitor = cfNenhum;
    int EnviarFeedBackLeitorSerial = 0;

    int FormaEnvioPeso = 0;
    int PosicaoInicioIndicadorPesagem = 0;
    int TamanhoIndicadorPesagem = 0;

    int AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    int BitsSegundosLeitor2 = 0;
    int BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = cfNenhum;
    int EnviarFeedBackLeitorSerial2 = 0;

    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;
    int BitsSegundosLeitorPH = 0;
    int BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = cfNenhum;
    int TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    int TamanhoMedicaoPH = 0;
    int PosicaoInicioMedicaoPH = 0;
    int NumeroDecimaisMedicaoPH = 0;

    bool UsaSpoolImpressaoEtiqueta = false;
    int TerminalSemPortaSerial = 0;
    int utilizaRFID = 0;

    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    QString EquipClasPortaComunicacao;
    int EquipClasBitsSegundos = 0;
    int EquipClasBitsDados = 0;
    double EquipClasBitsParada = 0; // always a whole number
    TParidadePeriferico EquipClasParidade = ppNenhum;
    TControleFluxo EquipClasControleFluxo = cfNenhum;
    qint16 PosicaoInicialToucinho = 0;
    qint16 TamanhoToucinho = 0;
    qint16 PosicaoInicialLombo = 0;
    qint16 TamanhoLombo = 0;
    qint16 PosicaoCarneMagra = 0;
    qint16 TamanhoCarneMagra = 0;

    qint16 ComandoLeituraPrix = 0;
    qint16 protocoloBalancaPrix = 0;
    qint16 trocarProdBalancaZerada = 0;
    qint16 protocoloCapturaPeso = 0;
    QString portaImpressora1;
    QString portaImpressora2;

    QString balancaComunicacao; // "S" serial port, "I" TCP/IP, other: none
    QString balancaIP;
    // Held wider than the plant's 16-bit field so that ports above 32767
    // are not turned negative.
    int balancaIpPorta = 0;
    qint16 terminalDIF = 0;
    qint16 detectar_porta_serial = 0;
    QVariant id_parametro_balanca_item = 0; // null when the workstation has no scale item
    QVariant id_parametro_balanca = 0;
};

// Loads the parameters of workstation estacao for company empresa. Without a
// row the defaults stand (Parametrizado false). A start or end character
// stored as something other than a number fails the load with db::Error.
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(QSqlDatabase db, int empresa, const QString& estacao);

// The receiving list's load after each search: the workstation's parameters
// and, when the workstation has none, the scale brand of the company's
// cattle-purchase parameters (upper case) as Balanca.
TParametrizacaoPeriferico CarregaParametroPerifericoBusca(QSqlDatabase db, int empresa, const QString& estacao);

namespace Rotinas {
// The record from a JSON object whose members are field names; members left
// out keep the defaults. Enumerations take their stored text or their
// ordinal. Throws std::invalid_argument naming an unknown member or a value
// of the wrong kind.
TParametrizacaoPeriferico ParametrizacaoDoJson(const nlohmann::ordered_json& objeto);
// Every field as a JSON member, in declared order.
nlohmann::ordered_json ParametrizacaoParaJson(const TParametrizacaoPeriferico& p);
} // namespace Rotinas
