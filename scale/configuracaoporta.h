#pragma once
// The serial port's own setup dialog, behind the weighing screens'
// "Configurar" button: port, rate, data bits, stop bits, parity and flow
// control of a QSerialPort.
#include <QDialog>

class QComboBox;
class QSerialPort;

class TConfiguracaoPorta : public QDialog {
    Q_OBJECT
public:
    // Shows the port's current settings.
    explicit TConfiguracaoPorta(QSerialPort* porta, QWidget* parent = nullptr);
    // Puts the chosen settings on the port (the port name by the plant's
    // name, see Rotinas::DefinePorta). A rate that is not a number keeps the
    // port's own.
    void aplica();

    QComboBox* cbPorta;
    QComboBox* cbBitsSegundos;
    QComboBox* cbBitsDados;
    QComboBox* cbBitsParada;
    QComboBox* cbParidade;
    QComboBox* cbControleFluxo;

private:
    QSerialPort* m_porta;
};

namespace Rotinas {
// Shows the dialog modally; true when the user confirmed (the settings are
// then on the port, which is not opened or closed here).
bool MostraConfiguracaoPorta(QSerialPort* porta, QWidget* parent = nullptr);
}
