#include "db/schema/demo_conferencia.h"

#include "db/core/sql.h"

#include <QBuffer>
#include <QImage>
#include <cmath>

namespace schema {

namespace {

// PDF strings hold Latin-1 text; parentheses and backslashes are escaped.
QByteArray textoPdf(const QString& s)
{
    // The backslash goes in front of the character it protects, so "A(B)" becomes "A\(B\)"; an
    // unmatched closing parenthesis would otherwise end the PDF string early.
    QByteArray out;
    for (char c : s.toLatin1()) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

QByteArray demoCartaoPdf(const QString& titulo, const QString& responsavel)
{
    const QByteArray conteudo = "BT /F1 18 Tf 72 760 Td (" + textoPdf(titulo) + ") Tj 0 -28 Td /F1 12 Tf ("
        + textoPdf(QStringLiteral("Responsável legal: ") + responsavel)
        + ") Tj ET\n0.1 0.1 0.5 RG 2 w 90 640 m 160 700 l 230 630 l 300 690 l 370 640 l S\n";
    const QList<QByteArray> objetos{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 "
        "R >> >> /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(conteudo.size()) + " >>\nstream\n" + conteudo + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> posicoes;
    for (int i = 0; i < objetos.size(); ++i) {
        posicoes << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype p : posicoes)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray demoCartaoPng()
{
    QImage img(360, 120, QImage::Format_RGB32);
    img.fill(Qt::white);
    // A wavy stroke, three pixels thick, standing for a signature.
    for (int x = 20; x < 340; ++x) {
        // Sine times cosine stays within -1 and 1, so y runs from 30 to 90 at most and the thick
        // stroke from 29 to 91, inside the 120 rows.
        const int y = 60 + int(30 * std::sin(x / 18.0) * std::cos(x / 55.0));
        for (int d = -1; d <= 1; ++d)
            img.setPixel(x, y + d, qRgb(20, 30, 120));
    }
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return out;
}

void loadDemoConferencia(QSqlDatabase db)
{
    // The cards in force of producers 2001 (PDF) and 2003 (PNG).
    db::execute(db,
                QStringLiteral("UPDATE talmo_pec.pecuarista_assinatura SET cartao_assinatura_nome = :NOME, "
                               "cartao_assinatura_arquivo = :ARQUIVO WHERE id_pecuarista_assinatura = :ID"),
                {{QStringLiteral("NOME"), QStringLiteral("cartao_assinatura_2001.pdf")},
                 {QStringLiteral("ARQUIVO"),
                  demoCartaoPdf(QStringLiteral("CARTÃO DE ASSINATURA"), QStringLiteral("JOÃO CARLOS PEREIRA"))},
                 {QStringLiteral("ID"), 601}});
    db::execute(db,
                QStringLiteral("UPDATE talmo_pec.pecuarista_assinatura SET cartao_assinatura_nome = :NOME, "
                               "cartao_assinatura_arquivo = :ARQUIVO WHERE id_pecuarista_assinatura = :ID"),
                {{QStringLiteral("NOME"), QStringLiteral("cartao_assinatura_2003.png")},
                 {QStringLiteral("ARQUIVO"), demoCartaoPng()},
                 {QStringLiteral("ID"), 603}});
    // Order 10016 goes to a destination that requires the check and moves
    // no lot when the documents are refused; 10010 (today, a card in force)
    // and 10008 (tomorrow, its producer has no card) go to one that does.
    // 10002 and 10003 go there too, but are locked by their settlement and
    // their closed slaughter lot, so they never reach the check.
    db::execute(db,
                QStringLiteral(
                    "UPDATE talmo_pec.ordem_compra_gado SET id_destino_abate = 4 WHERE id_ordem_compra_gado = 10016"));
    db::execute(db,
                QStringLiteral("UPDATE talmo_pec.ordem_compra_gado SET id_destino_abate = 2 "
                               "WHERE id_ordem_compra_gado IN (10008, 10010)"));
    // The outside ERP's endpoint and its receiving resource, switched off
    // (no address) until someone sets one.
    db::execute(db,
                QStringLiteral("INSERT INTO talmo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
                               "VALUES (3, 'PROTHEUS', NULL, 'talmo', NULL)"));
    db::execute(db,
                QStringLiteral(
                    "INSERT INTO talmo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
                    "stored_procedure, frequencia, resolve_automatico) VALUES "
                    "(5, 3, 'RECEBIMENTOANIMAIS', 'TALMO_MAT.PKG_INTEGRACAO_PROTHEUS.RECEBIMENTO_ANIMAIS', 0, 0)"));
}

} // namespace schema
