/*
 * Holds the settings, the running state and the results of a weight parser for scale texts. The
 * caller sets the field positions and the stability rule, may build whole texts from raw pieces
 * with geraStringLeitura, passes each text to processarString and then reads Peso, PesoEstavel and
 * StringProcessada. State is kept from one text to the next, since stability can rest on comparing
 * readings.
 */
#pragma once
// The generic weight parser: the weight at fixed positions of each scale
// text, stable by the scale's stability character or by repeated identical
// readings.
#include "db/core/decimal.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class TBalanca {
public:
    TBalanca() = default;

    // Parses one scale text. A text that fails a check keeps the previous
    // weight and verdict; nothing here throws.
    void processarString(const QVariant& texto);
    void processarString(const QString& texto);
    // Cuts frames of TamanhoBuffer characters (25 when 0) that follow the
    // start character out of pieces of text; empty until one is complete.
    QString geraStringLeitura(const QString& pedaco);

    // Settings (the weighing screens set the first seven).
    qint16 PosicaoCaracterEstabilizacao() const { return FPosicaoCaracterEstabilizacao; }
    void setPosicaoCaracterEstabilizacao(qint16 v) { FPosicaoCaracterEstabilizacao = v; }
    QString CaracterPesoEstavel() const { return FCaracterPesoEstavel; }
    void setCaracterPesoEstavel(const QString& v) { FCaracterPesoEstavel = v; }
    qint16 PosicaoInicioPeso() const { return FPosicaoInicioPeso; }
    // Overwritten by each text parsed while FormaEnvioPeso is 1, where the sequence number decides
    // where the weight starts.
    void setPosicaoInicioPeso(qint16 v) { FPosicaoInicioPeso = v; }
    qint16 TamanhoPeso() const { return FTamanhoPeso; }
    void setTamanhoPeso(qint16 v) { FTamanhoPeso = v; }
    qint16 CasasDecimaisPeso() const { return FCasasDecimaisPeso; }
    // The weight read is divided by ten to this power; a negative value multiplies it instead.
    // Protocol 2 ignores it.
    void setCasasDecimaisPeso(qint16 v) { FCasasDecimaisPeso = v; }
    qint16 UtilizaEstabilizacaoBalanca() const { return FUtilizaEstabilizacaoBalanca; }
    void setUtilizaEstabilizacaoBalanca(qint16 v) { FUtilizaEstabilizacaoBalanca = v; }
    qint16 QuantidadeVerificacoesPeso() const { return FQuantidadeVerificacoesPeso; }
    // Repeats of the same weight needed before it counts as stable; it matters only while
    // UtilizaEstabilizacaoBalanca is 0.
    void setQuantidadeVerificacoesPeso(qint16 v) { FQuantidadeVerificacoesPeso = v; }

    const Decimal& Peso() const { return FPeso; }
    bool PesoEstavel() const { return FPesoEstavel; }
    // Cleared at the start of each processarString call, so it speaks of the latest text unless
    // the caller sets it.
    bool StringProcessada() const { return FStringProcessada; }
    void setStringProcessada(bool v) { FStringProcessada = v; }
    bool UtilizaProtocoloPrt1() const { return FUtilizaProtocoloPrt1; }
    void setUtilizaProtocoloPrt1(bool v) { FUtilizaProtocoloPrt1 = v; }
    qint16 ProtocoloCapturaPeso() const { return FProtocoloCapturaPeso; }
    void setProtocoloCapturaPeso(qint16 v) { FProtocoloCapturaPeso = v; }
    int CaracterInicioString() const { return FCaracterInicioString; }
    void setCaracterInicioString(int v) { FCaracterInicioString = v; }
    QDateTime UltimaLeituraBalanca() const { return FUltimaLeituraBalanca; }
    // Kept for the caller: the parser neither writes nor reads it.
    void setUltimaLeituraBalanca(const QDateTime& v) { FUltimaLeituraBalanca = v; }
    qint16 TamanhoBuffer() const { return FTamanhoBuffer; }
    // Serves both as the exact length processarString demands, line breaks included, and as the
    // frame length cut by geraStringLeitura; 0 lifts only the first.
    void setTamanhoBuffer(qint16 v) { FTamanhoBuffer = v; }
    qint16 FormaEnvioPeso() const { return FFormaEnvioPeso; }
    void setFormaEnvioPeso(qint16 v) { FFormaEnvioPeso = v; }
    qint16 PosicaoInicioIndicadorPesagem() const { return FPosicaoInicioIndicadorPesagem; }
    void setPosicaoInicioIndicadorPesagem(qint16 v) { FPosicaoInicioIndicadorPesagem = v; }
    qint16 TamanhoIndicadorPesagem() const { return FTamanhoIndicadorPesagem; }
    void setTamanhoIndicadorPesagem(qint16 v) { FTamanhoIndicadorPesagem = v; }

private:
    QString LerCaracterEstabilizacao(const QString& texto) const;
    Decimal FatorDecimais() const;
    Decimal LerPeso(const QString& texto) const;
    Decimal LerSequenciaPesagem(const QString& texto);
    Decimal LerPesoProtocolo2(const QString& texto);
    void mantemAnterior();

    qint16 FPosicaoCaracterEstabilizacao = 0;
    QString FCaracterPesoEstavel;
    qint16 FPosicaoInicioPeso = 0;
    qint16 FTamanhoPeso = 0;
    qint16 FCasasDecimaisPeso = 0;
    qint16 FUtilizaEstabilizacaoBalanca = 0;
    qint16 FQuantidadeVerificacoesPeso = 0;
    // Fallback for texts that do not convert, and the weight the next reading is compared with.
    Decimal FPesoAnterior;
    // Protocol 2's last raw reading, which may differ from FPeso while a new weight is being
    // confirmed.
    Decimal FPesoAnteriorChecagem;
    Decimal FPeso;
    bool FPesoEstavel = false;
    bool FStringProcessada = false;
    bool FPesoEstavelAnterior = false;
    bool FUtilizaProtocoloPrt1 = false;
    qint16 FProtocoloCapturaPeso = 0;
    // Serial text not yet cut into frames, trimmed to its last 200 characters.
    QString FStringSerial;
    int FCaracterInicioString = 0;
    QDateTime FUltimaLeituraBalanca;
    qint16 FTamanhoBuffer = 0;
    qint16 FFormaEnvioPeso = 0;
    qint16 FPosicaoInicioIndicadorPesagem = 0;
    qint16 FTamanhoIndicadorPesagem = 0;
    int QuantidadeVezesPesoVerificado = 0;
    int QuantidadeChecagemPeso = 0;
    // Sequence number of the weighing in progress; a different one restarts the weight at 0.
    Decimal vSeqPesagemAnterior;
};
