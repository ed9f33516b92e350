#pragma once
// Cuts the bytes a scale sends into the texts the parsers read.
//
// With a start and an end character a text runs from a start character to
// the next end character, both included; bytes before a start character are
// dropped, and a start character met before the end begins the text again
// (the earlier one lost its end). With only an end character a text is
// everything up to and including it; with only a start character a text
// runs up to the next start character. With neither, each piece goes out as
// it came. A text that grows past the maximum size without its end is
// dropped.
#include <QObject>
#include <QString>

class QIODevice;

class PacoteSerial : public QObject {
    Q_OBJECT
public:
    explicit PacoteSerial(QObject* parent = nullptr);

    // Character codes; 0 = none.
    void setCaracteres(int inicio, int fim);
    int caracterInicio() const { return m_inicio; }
    int caracterFim() const { return m_fim; }
    void setTamanhoMaximo(int n) { m_maximo = n; }
    int tamanhoMaximo() const { return m_maximo; }

    // Reads every byte waiting on the device whenever it has some (8-bit
    // text). The device must outlive the attachment or be detached.
    void anexa(QIODevice* dispositivo);
    void desanexa();

    // Feeds a piece of received text.
    void recebe(const QString& pedaco);
    // Forgets a partly received text.
    void limpa() { m_buffer.clear(); }
    const QString& pendente() const { return m_buffer; }

signals:
    void pacote(const QString& texto);

private:
    void leDispositivo();

    int m_inicio = 0;
    int m_fim = 0;
    int m_maximo = 1000;
    QString m_buffer;
    QIODevice* m_dispositivo = nullptr;
    QMetaObject::Connection m_conexao;
    QMetaObject::Connection m_fechamento;
};
