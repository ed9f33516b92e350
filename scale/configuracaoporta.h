#pragma once
// The serial port's own setup dialog, behind the weighing screens'
// "Configurar" button: port, rate, data bits, stop bits, parity and flow
// control of a QSerialPort.
#include <QDialog>

class QComboBox;
class QLabel;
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

protected:
    void changeEvent(QEvent* e) override;

private:
    void retranslateUi();
    QSerialPort* m_porta;
    QLabel* m_lblPorta = nullptr;
    QLabel* m_lblBitsSegundos = nullptr;
    QLabel* m_lblBitsDados = nullptr;
    QLabel* m_lblBitsParada = nullptr;
    QLabel* m_lblParidade = nullptr;
    QLabel* m_lblControleFluxo = nullptr;
};

namespace Rotinas {
// Shows the dialog modally; true when the user confirmed (the settings are
// then on the port, which is not opened or closed here).
bool MostraConfiguracaoPorta(QSerialPort* porta, QWidget* parent = nullptr);
} // namespace Rotinas
