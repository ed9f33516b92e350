#pragma once
// Shared scale routines: the text helpers of the tickets and the access-key
// check, the model-routine weight parser, and opening, closing, configuring
// and locating the scale connection.
#include "db/core/decimal.h"
#include "scale/parametrizacao.h"

#include <QLatin1StringView>
#include <QSqlDatabase>
#include <QString>

class QObject;
class QSerialPort;
class QAbstractSocket;

// What the model routine keeps between the texts of one weighing screen.
struct TPesagem {
    Decimal Peso;
    QString PesoTela;
    QString StringLida;
    bool LeuString = false;
    int LeiturasIdenticas = 0;
    bool EstabilizadoModulo = false;
    bool EstabilizadoSistema = false;
};

namespace Rotinas {

// --- Text helpers ------------------------------------------------------------
// Right-aligned with blanks to width; the text is trimmed after the padding
// was measured on it as given, so a text with blanks at its ends comes out
// shorter than width, and a longer text is not cut.
QString AlinhaDireita(const QString& texto, int largura);
// The same with zeros.
QString CompletaZeros(const QString& texto, int largura);
// Removes spaces (only the space character) at both ends.
QString RetiraEspacos(const QString& texto);
// c repeated n times; empty for n <= 0.
QString RepeteCaractere(QChar c, int n);
// Check digit: weights 2, 3, ... pesoMaximo from the rightmost digit, then
// again from 2. With restoDireto the sum modulo 11; otherwise 11 minus that,
// or 0 when above 9. A character that is not a digit throws
// std::invalid_argument (the conversion error the access-key check reports).
QString DigitoModulo11(const QString& digitos, int pesoMaximo, bool restoDireto);

// --- Model routine -------------------------------------------------------------
// The digits 0 to 9 of a text, in order.
QString SomenteNumeros(const QString& texto);
// The last complete frame start..end of a text (both included), or empty.
QString ExtraiUltimoPacote(const QString& inicio, const QString& fim, const QString& texto);
// Unparsed text kept between calls is never longer than this.
constexpr int TamanhoMaximoStringLida = 1000;
// Parses one received text into the screen's weighing record. Never throws.
void InterpretaStringBalanca(TPesagem& pesagem, const TParametrizacaoPeriferico& parametros, const QString& texto);

// --- Connection ------------------------------------------------------------------
// The module's temporary folder, private to the user, with a trailing '/':
// TALMO_PASTA_TEMPORARIA, or <user cache>/talmo/ (~/.cache/talmo). It is
// created with mode 0700; an existing one must be a real folder (not a
// link) owned by the user, and is closed to others when it was not. Empty
// when it cannot be used, and then nothing is read from or written there.
QString PastaTemporaria();

// Port names as the plant stores them (COM1...) and the device that serves
// them on this system. Native names (/dev/ttyUSB0, ttyS1) are used as they
// are. COMn is looked up in the [Dispositivos] group of PORT.INI in the
// temporary folder (COM3=/dev/ttyUSB0); without an entry it is /dev/ttyS(n-1)
// on Unix and itself on Windows. Empty for a name holding a control
// character (a NUL above all).
QString DispositivoDaPorta(const QString& porta);
// Whether a device may be opened as the scale's port: on Unix only a
// character device under /dev (a name without a leading '/' is taken under
// /dev, as the serial port does; links are followed and must stay there).
bool DispositivoSerialAceito(const QString& dispositivo);
// Opens a serial component on its device, read and write, when the device
// is acceptable; false otherwise, without touching it.
bool AbrePortaSerial(QSerialPort* porta);
// Sets the port of a serial component by the plant's name, and reads it back.
// A name holding a control character is kept as no name at all.
void DefinePorta(QSerialPort* porta, const QString& nome);
QString NomePorta(const QSerialPort* porta);

// Applies the workstation's serial settings to a component (port name, baud
// rate, data bits, stop bits, parity, flow control); rates and data bits
// outside the known values leave the component's own.
void AplicaConfiguracaoPorta(QSerialPort* porta, const TParametrizacaoPeriferico& parametros);

// Opens the scale connection of a weighing screen: a QSerialPort (true when
// it was opened) or a TCP socket (always false; the connection comes up
// asynchronously, see VerificaConexaoSocket). Problems are shown as
// warnings, never thrown.
bool AbrePortaPeriferico(QObject* componente, const TParametrizacaoPeriferico& parametros);
// Closes a serial port (storing its settings in PORT.INI first) or a socket.
void FechaPortaPeriferico(QObject* componente);
// Stores a serial port's settings in pasta (blank: the temporary folder) +
// arquivo. Errors are ignored; a file there that is a link, or not the
// user's, is left alone.
void GravaConfiguracaoPorta(QObject* componente, const QString& pasta, const QString& arquivo);
// The name of the serial ports' settings file.
inline constexpr QLatin1StringView kArquivoPorta("PORT.INI");
// Reads a serial port's settings back from PORT.INI in the temporary folder;
// false when the file holds none.
bool LeConfiguracaoPorta(QSerialPort* porta);
// Whether the named port can be opened for reading and writing right now; a
// port this process holds open counts as missing.
bool PortaSerialExiste(const QString& nome);
// The warning of a configured serial port that does not exist or is not
// available (missing when a screen opens it, or gone while it was read).
void AvisaPortaIndisponivel(const QString& nome);
// Lets the socket connect for about 600 ms; warns and returns false when it
// did not.
bool VerificaConexaoSocket(QAbstractSocket* socket);
// When the workstation asks for it, finds the port the scale answers on: the
// component's port, then COM1 to COM20. A port other than the configured one
// is stored for the scale item (db: the session when not given). When no
// port answers, a warning is shown and the component goes back to its
// configured port.
void DetectaPortaSerial(const TParametrizacaoPeriferico& parametros, QSerialPort* porta, QSqlDatabase db = {});
// Opens the component on the named port and returns what arrives in about
// 124 ms (at most 1024 characters); empty when it cannot be opened.
QString LePortaSerial(QSerialPort* porta, const QString& nome);
void GravaPortaSerialDetectada(const TParametrizacaoPeriferico& parametros, const QString& nome, QSqlDatabase db = {});

// Waits ms milliseconds on the calling thread while the window keeps being
// painted and timers, sockets and serial ports keep running; keyboard and
// mouse input waits until the end.
void Espera(int ms);

} // namespace Rotinas
