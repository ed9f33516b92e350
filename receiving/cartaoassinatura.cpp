#include "receiving/cartaoassinatura.h"

#include "session/messages.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSaveFile>
#include <QScrollArea>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#ifdef TALMO_HAVE_QTPDF
#include <QPdfDocument>
#include <QPdfView>
#endif

namespace cartao {

namespace {

bool comeca(const QByteArray& conteudo, const QByteArray& assinatura) { return conteudo.startsWith(assinatura); }

QString usuarioLocal()
{
    QString u = qEnvironmentVariable("USER");
    if (u.isEmpty())
        u = qEnvironmentVariable("USERNAME");
    // The name becomes part of a folder path, so separators and unusual characters must not reach
    // it.
    return nomeSeguro(u.isEmpty() ? QStringLiteral("usuario") : u);
}

QString texto(const char* s) { return QCoreApplication::translate("cartao", s); }

// The folders of the cards shown and not removed yet (a desktop viewer's
// file stays until the module ends: when it is done with it is not known).
QStringList& pastasAbertas()
{
    static QStringList p;
    return p;
}

void remove(const QString& pastaCartao)
{
    QDir(pastaCartao).removeRecursively();
    pastasAbertas().removeAll(pastaCartao);
}

} // namespace

// The extension selects the signature to look for and the content must carry it: "foto.png"
// holding JPEG bytes is Recusado, as is an extension not listed. Case does not matter, so
// "FOTO.PNG" is treated alike.
Tipo tipo(const QString& nome, const QByteArray& c)
{
    const QString ext = QFileInfo(nome).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        return comeca(c, "%PDF-") ? Tipo::Pdf : Tipo::Recusado;
    bool ok = false;
    // Signatures are given with their length where needed: the TIFF ones contain a zero byte, at
    // which a plain C string would end.
    if (ext == QLatin1String("png"))
        ok = comeca(c, QByteArray("\x89PNG\r\n\x1a\n", 8));
    else if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        ok = comeca(c, QByteArray("\xFF\xD8\xFF", 3));
    else if (ext == QLatin1String("gif"))
        ok = comeca(c, "GIF87a") || comeca(c, "GIF89a");
    else if (ext == QLatin1String("bmp"))
        ok = comeca(c, "BM");
    else if (ext == QLatin1String("tif") || ext == QLatin1String("tiff"))
        ok = comeca(c, QByteArray("II*\0", 4)) || comeca(c, QByteArray("MM\0*", 4));
    return ok ? Tipo::Imagem : Tipo::Recusado;
}

QString nomeSeguro(const QString& nome)
{
    // Both separators: the stored name may come from any system.
    QString n = nome.section(u'/', -1).section(u'\\', -1);
    // Letters outside ASCII are replaced too: "C:\fichas\João 1.pdf" becomes "Jo_o_1.pdf".
    for (QChar& c : n)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'_')
            c = u'_';
    while (n.startsWith(u'.'))
        n.remove(0, 1);
    // A 120-character name ending in ".jpeg" keeps its first 95 characters plus ".jpeg", 100 in
    // all. An extension is itself cut to 10 characters.
    if (n.size() > 100) {
        const QString ext = QFileInfo(n).suffix().left(10);
        n = n.left(100 - ext.size() - 1) + u'.' + ext;
    }
    // A name made only of dots, or ending in a separator, has nothing left by now.
    return n.isEmpty() ? QStringLiteral("cartao") : n;
}

QString pasta()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString dir = base + QStringLiteral("/talmo-cartoes-") + usuarioLocal();
    QDir d(dir);
    if (!d.exists() && !QDir().mkpath(dir))
        return {};
    const QFileInfo info(dir);
    // A folder someone else made under our name is not ours to use.
    if (info.isSymLink() || !info.isDir() || !info.isWritable())
        return {};
    // Applied on every call, so a folder that already existed with wider permissions is narrowed
    // before a card is written.
    if (!QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {};
    return dir;
}

bool mostra(const QString& nome, const QByteArray& conteudo, QWidget* parent)
{
    const auto erro = [] {
        msg::error(texto("Erro ao Abrir o Cartão de Assinatura!"));
        return false;
    };
    const Tipo t = tipo(nome, conteudo);
    if (t == Tipo::Recusado)
        return erro();
    const QString dir = pasta();
    if (dir.isEmpty())
        return erro();
    // A folder of its own for each card shown, so two producers' cards
    // stored under one name never replace each other.
    QTemporaryDir propria(dir + QStringLiteral("/cartao-XXXXXX"));
    if (!propria.isValid())
        return erro();
    propria.setAutoRemove(false);
    const QString pastaCartao = propria.path();
    pastasAbertas().append(pastaCartao);
    auto descarta = qScopeGuard([&] { remove(pastaCartao); });
    const QString caminho = pastaCartao + u'/' + nomeSeguro(nome);
    {
        QSaveFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
            return erro();
        QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    }

    auto janela = [&](QWidget* conteudoJanela, QObject* dados = nullptr) {
        auto* d = new QDialog(parent);
        d->setObjectName(QStringLiteral("F_CartaoAssinatura"));
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->setWindowTitle(texto("Cartão de Assinatura") + QStringLiteral(" - ") + nomeSeguro(nome));
        auto* l = new QVBoxLayout(d);
        l->addWidget(conteudoJanela);
        // Owned by the window after the view, so it outlives the view's
        // destruction (the view listens to it until then).
        if (dados)
            dados->setParent(d);
        d->setProperty("arquivoCartao", caminho);
        // The card goes with the window that shows it.
        QObject::connect(d, &QObject::destroyed, [pastaCartao] { remove(pastaCartao); });
        descarta.dismiss();
        d->resize(800, 600);
        d->show();
    };

    if (t == Tipo::Imagem) {
        QImage imagem;
        if (!imagem.load(caminho)) {
            // A type this build cannot decode (TIFF without its plug-in):
            // the desktop's image viewer, which opens it, never runs it.
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)))
                return erro();
            descarta.dismiss();
            return true;
        }
        auto* area = new QScrollArea;
        auto* rotulo = new QLabel;
        rotulo->setObjectName(QStringLiteral("Cartao_Imagem"));
        rotulo->setPixmap(QPixmap::fromImage(imagem));
        area->setWidget(rotulo);
        janela(area);
        return true;
    }

#ifdef TALMO_HAVE_QTPDF
    auto* documento = new QPdfDocument;
    if (documento->load(caminho) != QPdfDocument::Error::None || documento->pageCount() < 1) {
        delete documento;
        return erro();
    }
    auto* vista = new QPdfView;
    vista->setObjectName(QStringLiteral("Cartao_Pdf"));
    vista->setDocument(documento);
    vista->setPageMode(QPdfView::PageMode::MultiPage);
    janela(vista, documento);
    return true;
#else
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)))
        return erro();
    descarta.dismiss();
    return true;
#endif
}

void limpa()
{
    const QStringList pastas = pastasAbertas();
    for (const QString& p : pastas)
        remove(p);
}

QStringList pastasEmUso() { return pastasAbertas(); }

} // namespace cartao
