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

    QComboBox* cbPorta() const { return m_cbPorta; }
    QComboBox* cbBitsSegundos() const { return m_cbBitsSegundos; }
    QComboBox* cbBitsDados() const { return m_cbBitsDados; }
    QComboBox* cbBitsParada() const { return m_cbBitsParada; }
    QComboBox* cbParidade() const { return m_cbParidade; }
    QComboBox* cbControleFluxo() const { return m_cbControleFluxo; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void retranslateUi();
    QComboBox* m_cbPorta;
    QComboBox* m_cbBitsSegundos;
    QComboBox* m_cbBitsDados;
    QComboBox* m_cbBitsParada;
    QComboBox* m_cbParidade;
    QComboBox* m_cbControleFluxo;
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
