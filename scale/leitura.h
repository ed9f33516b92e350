#pragma once
// The reading cycle of a weighing screen: every text the scale sends, over
// the serial port or the TCP socket, waits the workstation's delay, goes
// through the parser the workstation uses, and updates the live display and
// the last stable weight (Numero), which is what the screen's buttons store.
//
// The delay does not freeze the window: it runs a local event loop that
// keeps painting, timers and the connections going while keyboard and mouse
// input waits for its end, so a click lands after the text that arrived
// before it. When the delay ends the cycle takes the newest text received
// and drops the older ones: a scale sends faster than a workstation with a
// long delay reads, and a queue of old texts would show and store a weight
// seconds old.
//
// A serial scale that hangs up (a cable pulled, an adapter unplugged, the
// far end of a pseudo-terminal closed) is noticed: the port is closed, the
// warning of a port that does not exist or is unavailable is shown once,
// and the port is tried again every IntervaloReconexao milliseconds until
// it opens.
#include "db/core/decimal.h"
#include "scale/balanca.h"
#include "scale/parametrizacao.h"
#include "scale/rotinas.h"

#include <QColor>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>

class QSerialPort;
class QTcpSocket;
class QTimer;
class PacoteSerial;

// One processed text.
struct ResultadoLeitura {
    bool rotinaGenerica = true;
    bool leu = false;       // a weight came out (always, for the generic routine)
    Decimal peso;
    bool estavel = false;
    QString texto;          // what the display shows
    QString bruto;          // the scale's text that produced it, as received
};

class LeituraBalanca : public QObject {
    Q_OBJECT
public:
    // Pause between attempts to open again a serial port that hung up.
    static constexpr int IntervaloReconexao = 2000;

    explicit LeituraBalanca(QObject* parent = nullptr);
    ~LeituraBalanca() override;

    void setParametros(const TParametrizacaoPeriferico& parametros);
    const TParametrizacaoPeriferico& parametros() const { return m_parametros; }

    // The generic routine's seven settings from the parameters, when the
    // workstation uses it (nothing else of the parser is switched on).
    void ConfiguraBalanca();
    // Start and end characters of both packet readers (none when 0).
    void ConfiguraPacote();
    // The weighing screens' opening: parser settings, packet characters,
    // then the serial port (opened and located, unless the workstation has
    // no serial port) or the TCP socket (opened and checked).
    void Conecta(QSqlDatabase db = {});
    // Closes both connections; with gravaConfiguracao the serial port's
    // settings go to PORT.INI first.
    void Desconecta(bool gravaConfiguracao = true);

    TBalanca objBalanca;
    TPesagem Pesagem;

    // The last stable weight; the screens set it to 0 when shown.
    const Decimal& Numero() const { return m_numero; }
    // The scale's text of the reading that gave Numero, kept as the weight's
    // evidence; empty while Numero was set by hand (the 0 of the opening).
    const QString& TextoNumero() const { return m_textoNumero; }
    void setNumero(const Decimal& numero, const QString& texto = {})
    {
        m_numero = numero;
        m_textoNumero = texto;
    }

    QSerialPort* ComPort() const { return m_porta; }
    PacoteSerial* ComDataPacket() const { return m_pacoteSerial; }
    QTcpSocket* ssClientBalanca() const { return m_socket; }
    PacoteSerial* PacoteSocket() const { return m_pacoteSocket; }

    // The live weight label: its text and font colour follow each reading.
    void setDisplay(QLabel* display) { m_display = display; }
    void setCores(const QColor& estavel, const QColor& instavel);
    // While off (manual weighing, weighing switched off), texts are ignored.
    void setAtivo(bool ativo) { m_ativo = ativo; }
    bool ativo() const { return m_ativo; }

    // Handles one received text at once: waits the delay, then reads the
    // newest text received by then. Called while a delay runs, it only
    // leaves the text for that delay's end. The packet readers do the same
    // from the event loop, never inside the device's read handler.
    void TrataLeitura(const QString& texto);

    // Hang-up of the serial port: attempts to open it again so far (reset
    // when a new hang-up starts), and their pace.
    int tentativasReconexao() const { return m_tentativas; }
    void setIntervaloReconexao(int ms) { m_intervaloReconexao = ms; }
    bool reconectando() const;

signals:
    void leituraProcessada(const ResultadoLeitura& resultado);
    void numeroAlterado(const Decimal& numero);
    // The serial port hung up (after its warning was shown); porta is the
    // plant's name of it.
    void conexaoPerdida(const QString& porta);
    // A port that hung up was opened again.
    void conexaoRestabelecida(const QString& porta);

private:
    void recebe(const QString& texto);
    void guarda(const QString& texto);
    void ciclo();
    void processa(const QString& texto);
    void limpaBuffers();
    void verificaQueda();
    void tentaReconectar();

    TParametrizacaoPeriferico m_parametros;
    Decimal m_numero;
    QString m_textoNumero;
    QSerialPort* m_porta;
    PacoteSerial* m_pacoteSerial;
    QTcpSocket* m_socket;
    PacoteSerial* m_pacoteSocket;
    QPointer<QLabel> m_display;
    QColor m_corEstavel{0, 128, 0};
    QColor m_corInstavel{255, 255, 0};
    bool m_ativo = true;
    bool m_processando = false;
    // The newest text received and not handled yet.
    QString m_recebido;
    bool m_temRecebido = false;
    bool m_cicloAgendado = false;
    QTimer* m_reconexao;
    int m_intervaloReconexao = IntervaloReconexao;
    int m_tentativas = 0;
    bool m_quedaEmVerificacao = false;
};

Q_DECLARE_METATYPE(ResultadoLeitura)
