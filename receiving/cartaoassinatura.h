#pragma once
// Showing a producer's signature card, stored in the database as a file.
//
// Only viewer types are accepted (pdf, png, jpg, jpeg, gif, bmp, tif,
// tiff), and only when the content's first bytes are of the type the name
// claims. The file is written under a sanitised name into a folder only the
// user can read; images are shown in a window of the application, PDFs with
// Qt's PDF viewer where it was built in, else with the desktop's viewer for
// PDFs. A stored file is never run.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

namespace cartao {

enum class Tipo { Recusado, Pdf, Imagem };

// The type of a card: what the name's extension says, when the content
// agrees; Recusado otherwise.
Tipo tipo(const QString& nome, const QByteArray& conteudo);

// The file-name part of a stored name, with anything but letters, digits,
// '.', '-' and '_' replaced by '_', no leading dot, at most 100 characters
// (the extension kept).
QString nomeSeguro(const QString& nome);

// The user's private folder for cards (created when missing, owner-only
// permissions); empty when it cannot be made.
QString pasta();

// Writes the card into a folder of its own under pasta() and shows it in a
// window owned by parent (objectName "F_CartaoAssinatura", its file in the
// property "arquivoCartao"); the folder goes when the window does. Any
// refusal or failure shows "Erro ao Abrir o Cartão de Assinatura!" and
// returns false.
bool mostra(const QString& nome, const QByteArray& conteudo, QWidget* parent);

// Removes every card still written (those a desktop viewer shows, and any
// window's still open): the module's end.
void limpa();
// The cards' folders still written.
QStringList pastasEmUso();

} // namespace cartao
