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
// it opens. A TCP scale that goes away is connected again at the same pace,
// without a warning.
//
// Freshness: a reading older than the workstation's limit (LimiteFrescor,
// "balanca/frescorLeituraMs" of the workstation's preferences) is not a
// weight to store. A timer of the connection looks at the age of the last
// text while it is open: a silent scale greys its display and reports
// itself as silent, and the next text makes it live again. The clock is the
// connection's own, so a test can move time by hand.
#include "db/core/decimal.h"
#include "scale/balanca.h"
#include "scale/parametrizacao.h"
#include "scale/rotinas.h"

#include <QColor>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>

#include <functional>

class QSerialPort;
class QTcpSocket;
class QWidget;
class QTimer;
class PacoteSerial;

// One processed text.
struct ResultadoLeitura {
    bool rotinaGenerica = true;
    bool leu = false; // a weight came out (always, for the generic routine)
    Decimal peso;
    bool estavel = false;
    QString texto; // what the display shows
    QString bruto; // the scale's text that produced it, as received
};

// What the workstation's scale connection is doing.
enum class EstadoConexaoBalanca {
    Nenhuma,      // no scale to read (not parametrised, weighbridge file, no port)
    Lendo,        // connected, texts arriving
    Silenciosa,   // connected, no text for longer than the freshness limit
    Desconectada, // not connected; tried again at the reconnection pace
};

// What a weighing button takes from the reading.
struct CapturaLeitura {
    enum class Motivo {
        Estavel,    // the last stable weight, fresh
        SemEstavel, // no stable weight since the opening, or the scale moves: 0
        Antiga,     // the scale is silent or gone: 0, and the user is told
    };
    Motivo motivo = Motivo::SemEstavel;
    Decimal peso;
    QString texto; // the scale's text of the weight; empty unless Estavel
};

class LeituraBalanca : public QObject {
    Q_OBJECT
public:
    // Pause between attempts to open again a serial port that hung up.
    static constexpr int IntervaloReconexao = 2000;

    // Default age (ms) past which a reading no longer counts.
    static constexpr int LimiteFrescorPadrao = 3000;
    // The workstation's limit from its preferences file; the default when
    // absent, not a number or not above 0.
    static int LimiteFrescorDaEstacao();
    // Milliseconds of a steady clock; the connection's time source.
    using Relogio = std::function<qint64()>;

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
    // The weighing screens' "Configurar": the serial port is closed when
    // open, its setup dialog is shown, and the port is opened again. With
    // GravaConfiguracao the dialog's settings go to PORT.INI and the opened
    // port's buffers are cleared; with ParametrosDaEstacao the port is opened
    // with the workstation's settings applied over the dialog's choices.
    enum class AposConfigurar { GravaConfiguracao, ParametrosDaEstacao };
    void ConfiguraPortaSerial(QWidget* parent, AposConfigurar apos);
    // Hands the serial port over to another screen: its settings go to
    // PORT.INI, it is closed and not tried again until the next Conecta.
    void LiberaPortaSerial();

    // The generic routine's parser and the model routine's record.
    const TBalanca& objBalanca() const { return m_objBalanca; }
    const TPesagem& Pesagem() const { return m_pesagem; }

    // The last stable weight; the screens set it to 0 when shown.
    const Decimal& Numero() const { return m_numero; }
    // The scale's text of the reading that gave Numero, kept as the weight's
    // evidence; empty while Numero was set by hand (the 0 of the opening).
    const QString& TextoNumero() const { return m_textoNumero; }
    void setNumero(const Decimal& numero, const QString& texto = {});

    QSerialPort* ComPort() const { return m_porta; }
    PacoteSerial* ComDataPacket() const { return m_pacoteSerial; }
    QTcpSocket* ssClientBalanca() const { return m_socket; }
    PacoteSerial* PacoteSocket() const { return m_pacoteSocket; }

    // The live weight label: its text and font colour follow each reading.
    void setDisplay(QLabel* display) { m_display = display; }
    void setCores(const QColor& estavel, const QColor& instavel);
    // While off (manual weighing, weighing switched off), texts are ignored.
    void setAtivo(bool ativo);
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
    // True while the reading cycle waits its delay or reads: events (a
    // click, a timer) run inside that wait, and a step that must see the
    // cycle's result waits until it is over.
    bool processando() const { return m_processando; }

    // --- Freshness and state ---------------------------------------------------
    // The limit read from the workstation's preferences when constructed;
    // tests and callers may set it.
    int limiteFrescor() const { return m_limiteFrescor; }
    void setLimiteFrescor(int ms);
    void setRelogio(Relogio relogio);
    qint64 agora() const { return m_relogio(); }
    // One look of the freshness timer: state, display colour and the
    // animal screen's weight follow the age of the last text. The timer
    // calls it; a test with its own clock calls it instead of waiting.
    void verificaFrescor();
    EstadoConexaoBalanca estado() const { return m_estado; }
    // The last text read is younger than the limit.
    bool leituraRecente() const;
    // The last stable weight is younger than the limit.
    bool estavelRecente() const;
    // What a weighing button stores now. When it is not a fresh stable
    // weight the display shows the "no stable reading" colour at once, so
    // the user sees why 0 was stored.
    CapturaLeitura Captura();
    // The line beside the display that says what the connection does.
    void setRotuloEstado(QLabel* rotulo);
    QString textoEstado() const;
    void setCorAntiga(const QColor& cor) { m_corAntiga = cor; }

signals:
    void estadoAlterado(EstadoConexaoBalanca estado);
    // The last text went past the limit (false) or a text came again (true).
    void frescorAlterado(bool recente);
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
    // The reading cycle, run from the event loop (once while queued).
    void agendaCiclo();
    void ciclo();
    void processa(const QString& texto);
    void limpaBuffers();
    void verificaQueda();
    void tentaReconectar();
    void tentaReconectarSocket();
    void atualizaEstado();
    void pintaDisplay(const QColor& cor);
    void mostraEstado();
    bool conectada() const;
    bool conexaoEsperada() const;
    bool conexaoConfigurada() const;

    TParametrizacaoPeriferico m_parametros;
    TBalanca m_objBalanca;
    TPesagem m_pesagem;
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
    // Freshness.
    QTimer* m_frescor;
    Relogio m_relogio;
    int m_limiteFrescor = LimiteFrescorPadrao;
    qint64 m_horaTexto = 0;  // the last text read (or the connection, before any)
    qint64 m_horaNumero = 0; // the last stable weight
    bool m_temTexto = false;
    bool m_recente = true;
    bool m_conectando = false; // between Conecta and Desconecta
    // While Conecta opens the port or socket (which waits in an event loop of
    // its own), texts are kept, not read: a scale that keeps sending would
    // otherwise hold the screen's opening inside the reading cycle.
    bool m_emConexao = false;
    EstadoConexaoBalanca m_estado = EstadoConexaoBalanca::Nenhuma;
    QPointer<QLabel> m_rotuloEstado;
    QColor m_corAntiga{128, 128, 128};
};

Q_DECLARE_METATYPE(ResultadoLeitura)
Q_DECLARE_METATYPE(EstadoConexaoBalanca)
