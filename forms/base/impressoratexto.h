#pragma once
// A character-grid text printer job: a page of Linhas lines by Colunas
// columns where text is written at (line, column) in a normal, bold or
// compressed style, the way tickets are laid out for dot-matrix printers.
// Accented letters are written as their plain letters, since the printers'
// character sets differ.
//
// The grid's pitch is the job's default style's: 17 characters per inch
// when it is compressed, 10 otherwise, at six lines per inch. Every
// character lands on its own cell whatever the styles before it on the
// line: in a compressed job every character is printed compressed (bold is
// double-strike there, which keeps the width; emphasised print would widen
// it on many printers); in a 10-cpi job a compressed piece starts on its
// column, its characters closer together, and the next piece is moved to
// its own column.
//
//   TImpressoraTexto rd;
//   rd.setTamanhoPagina(36);
//   rd.OnNovaPagina = [&](TImpressoraTexto& r) { r.Imp(12, 1, "  Pesagem", TImpressoraTexto::Negrito); };
//   rd.Abrir();                       // page 1, its labels through OnNovaPagina
//   if (!rd.Setup(parent)) { rd.Fechar(false); return; }
//   rd.Imp(12, 11, "4711");
//   rd.ImpD(18, 43, "1.234,00", TImpressoraTexto::Comprimido);
//   rd.Fechar();                      // sends the pages to the chosen output
//
// Outputs (chosen in the setup dialog, remembered per workstation):
//  - Fila: raw ESC/P bytes to a queue of the system's print manager (the
//    "lp" command with "-o raw", run with an argument list, no shell);
//  - Arquivo: raw ESC/P bytes written to a character device or a file
//    path; an existing file is replaced only when the user says so, a pipe,
//    socket or disk is refused, and a device that does not take the bytes
//    within TempoLimite is given up with a message;
//  - Grafica: the page drawn by Qt's printing in a monospaced font on a
//    sheet of the grid's own size (columns at the pitch, lines at six per
//    inch), on any printer or into a PDF file (Caminho, or a printer
//    name); an existing PDF is replaced only when the user says so.
//    A QR code placed with ImpQr is drawn there only: the raw outputs have
//    no graphics, and a ticket carries its text beside the code anyway.
// What was laid out stays readable after Fechar (Texto, EstiloEm), so
// tests read the grid, not a picture.
#include <QByteArray>
#include <QFlags>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

class TImpressoraTexto {
public:
    enum EstiloFlag { Normal = 0, Negrito = 1, Comprimido = 2 };
    Q_DECLARE_FLAGS(Estilo, EstiloFlag)

    enum class Saida { Fila, Arquivo, Grafica };
    struct Destino {
        Saida saida = Saida::Grafica;
        QString fila;       // Fila: the print manager's queue; empty: its default
        QString caminho;    // Arquivo: device or file; Grafica: a PDF file, empty for a printer
        QString impressora; // Grafica without caminho: the printer's name (empty: default)
    };

    // One line: its characters from column 1 (blanks as spaces) and the
    // style of each.
    struct Linha {
        QString caracteres;
        std::vector<Estilo> estilos;
    };
    using Pagina = std::vector<Linha>; // index 0 is line 1

    TImpressoraTexto();

    void setTamanhoPagina(int linhas) { m_linhas = linhas; }
    int TamanhoPagina() const { return m_linhas; }
    void setColunas(int colunas) { m_colunas = colunas; }
    int Colunas() const { return m_colunas; }
    // The style of text written without one (the job's default font).
    void setEstiloPadrao(Estilo e) { m_padrao = e; }
    Estilo EstiloPadrao() const { return m_padrao; }
    // The grid's characters per inch (17 or 10, by the default style).
    double Cpi() const { return (m_padrao & Comprimido) ? 17.0 : 10.0; }
    // How long a device may take to accept the job's bytes (milliseconds).
    void setTempoLimite(int ms) { m_tempoLimite = ms; }
    int TempoLimite() const { return m_tempoLimite; }

    // Runs at the start of every page (labels, headers).
    std::function<void(TImpressoraTexto&)> OnNovaPagina;

    // Opens the job on page 1.
    void Abrir();
    // Text whose first character sits at (linha, coluna), both from 1. A
    // later text over the same cells replaces what they held.
    void Imp(int linha, int coluna, const QString& texto);
    void Imp(int linha, int coluna, const QString& texto, Estilo estilo);
    // Text right-aligned so that its last character sits at colunaFinal (a
    // text longer than the room on its left starts at column 1).
    void ImpD(int linha, int colunaFinal, const QString& texto, Estilo estilo);
    void NovaPagina();
    // A QR code of texto whose top left corner is the top left of the cell
    // (linha, coluna), a square linhas lines high (at six lines an inch),
    // its quiet zone inside the square. Drawn on the graphical output only;
    // it moves no text and the cells under it are left as they are, so it
    // goes where the layout leaves blank paper.
    void ImpQr(int linha, int coluna, int linhas, const QString& texto);
    // Chooses the output in the setup dialog (offered with the one
    // remembered). False when the user cancels.
    bool Setup(QWidget* parent);
    // Ends the job: sends the pages to the output unless imprime is false.
    // Throws std::runtime_error (with a user-readable text) when the output
    // refuses them, and the silent abort when the user would not replace an
    // existing file.
    void Fechar(bool imprime = true);

    void setDestino(const Destino& d) { m_destino = d; }
    const Destino& destino() const { return m_destino; }
    // The output remembered on this workstation, and remembering one.
    static Destino DestinoSalvo();
    static void SalvaDestino(const Destino& d);

    // --- What was laid out ------------------------------------------------------
    int Paginas() const { return int(m_paginas.size()); }
    const Pagina& pagina(int n) const { return m_paginas.at(n - 1); }
    // A line as its characters lie on the grid (spaces between texts, no
    // trailing spaces).
    QString Texto(int pagina, int linha) const;
    // The style of the character at (linha, coluna); Normal for a blank.
    Estilo EstiloEm(int pagina, int linha, int coluna) const;

    struct Qr {
        int linha = 0, coluna = 0, linhas = 0;
        QString texto;
    };
    // The QR codes of a page, in the order they were placed.
    const std::vector<Qr>& Qrs(int pagina) const { return m_qrs.at(pagina - 1); }

    // The pages as ESC/P bytes (what a raw output receives).
    QByteArray EscP() const;

    // Accented letters as plain ones ("Líquido" -> "Liquido").
    static QString Translitera(const QString& texto);
    // A queue name lp takes as a name and never as an option.
    static bool FilaValida(const QString& fila);

private:
    Linha& linha(int n);
    void enviaFila(const QByteArray& bytes) const;
    void enviaArquivo(const QByteArray& bytes) const;
    void desenha() const;

    int m_tempoLimite = 15000;
    int m_linhas = 66;
    int m_colunas = 80;
    Estilo m_padrao;
    bool m_aberto = false;
    std::vector<Pagina> m_paginas;
    std::vector<std::vector<Qr>> m_qrs; // one list per page
    Destino m_destino;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TImpressoraTexto::Estilo)
