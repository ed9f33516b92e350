/*
 * Bytes read from an attached device become Latin-1 text, pass through a character-by-character
 * cutter and leave as pacote signals. anexa links the device's readyRead to that path; recebe can
 * also be fed directly, and keeps the unfinished text in m_buffer between calls, so one text may
 * span several reads. A closing device empties that buffer.
 */
#include "scale/pacote.h"

#include <QIODevice>
#include <QPointer>

PacoteSerial::PacoteSerial(QObject* parent) : QObject(parent) { }

void PacoteSerial::setCaracteres(int inicio, int fim)
{
    // A half-received text was cut by the old characters, so changing them drops it; setting the
    // same pair again keeps it.
    if (inicio != m_inicio || fim != m_fim)
        m_buffer.clear();
    m_inicio = inicio;
    m_fim = fim;
}

void PacoteSerial::anexa(QIODevice* dispositivo)
{
    desanexa();
    m_dispositivo = dispositivo;
    if (!dispositivo)
        return;
    m_conexao = connect(dispositivo, &QIODevice::readyRead, this, &PacoteSerial::leDispositivo);
    // Whatever was half received belongs to the connection that is closing.
    m_fechamento = connect(dispositivo, &QIODevice::aboutToClose, this, &PacoteSerial::limpa);
}

void PacoteSerial::desanexa()
{
    disconnect(m_conexao);
    disconnect(m_fechamento);
    m_dispositivo = nullptr;
}

void PacoteSerial::leDispositivo()
{
    if (!m_dispositivo)
        return;
    const QByteArray dados = m_dispositivo->readAll();
    if (!dados.isEmpty())
        recebe(QString::fromLatin1(dados));
}

void PacoteSerial::recebe(const QString& pedaco)
{
    if (m_inicio == 0 && m_fim == 0) {
        if (!pedaco.isEmpty())
            emit pacote(pedaco);
        return;
    }
    const QChar inicio{char16_t(m_inicio)};
    const QChar fim{char16_t(m_fim)};
    // A slot may delete this object, which nulls the pointer; the loop then returns before
    // touching a member.
    QPointer<PacoteSerial> vivo(this);
    for (QChar c : pedaco) {
        if (m_inicio != 0 && c == inicio) {
            // With # as start and no end, "#12#3" emits "#12" and leaves "#3" pending.
            if (m_fim == 0 && !m_buffer.isEmpty()) {
                const QString pronto = m_buffer;
                m_buffer = QString(c);
                emit pacote(pronto);
                if (!vivo)
                    return;
                continue;
            }
            m_buffer = QString(c);
            continue;
        }
        if (m_inicio != 0 && m_buffer.isEmpty())
            continue; // waiting for a start character
        m_buffer += c;
        // The limit counts the start and end characters too: a text that
        // only fits with its end one past it is dropped as well.
        if (m_maximo > 0 && m_buffer.size() > m_maximo) {
            m_buffer.clear();
            continue;
        }
        if (m_fim != 0 && c == fim) {
            const QString pronto = m_buffer;
            m_buffer.clear();
            emit pacote(pronto);
            if (!vivo)
                return;
        }
    }
}
