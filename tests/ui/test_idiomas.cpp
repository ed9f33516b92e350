// The interface language switched on screens that stay open: one text per
// translation context in Portuguese, Spanish and English, Qt's own buttons
// included; a caption and a message of each screen of the module; what the
// caller gives as it is stays as it is.
#include "db/core/connection.h"
#include "db/routines/routines.h"
#include "forms/base/consultform5.h"
#include "forms/base/detailgrid5.h"
#include "forms/base/direitos.h"
#include "forms/base/filtroglobal2.h"
#include "forms/base/lookupfield.h"
#include "forms/base/pesquisaglobal5.h"
#include "forms/base/singleform5.h"
#include "invoices/ordemcompradetalhenfp.h"
#include "invoices/ordemcompradetalhenfpitem.h"
#include "receiving/conferenciadocumentacao.h"
#include "receiving/integracoesrecebimento.h"
#include "receiving/loginordemcompra.h"
#include "receiving/recebimentogado.h"
#include "scale/configuracaoporta.h"
#include "scale/rotinas.h"
#include "session/datamodule.h"
#include "session/errordialog.h"
#include "session/guard.h"
#include "session/language.h"
#include "session/messages.h"
#include "support/testdb.h"
#include "test_forms_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QRadioButton>
#include <QSerialPort>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// Builds a set of screens once, keeps them alive for the run, and reads their texts back after
// each change of session::setLanguage, where 1 is Portuguese, 2 Spanish and 3 English. Named
// closures stored by initTestCase do the reading, so a data row needs only a key, a language and
// the expected text. The module's screens that need an order are checked by translating in their
// context instead of through a window. The last three tests leave the tables and work on the
// confirmation box and on who translates Qt's own texts. The tests share the language and the
// message script, so one that changes either for itself restores it through a scope guard.
class TestIdiomas : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // The screens, open for the whole run; each row reads one text of one.
    std::vector<std::unique_ptr<QWidget>> telas;
    // Keyed by the "tela" column of textoPorContexto. The closures hold plain pointers into
    // screens owned by telas, so they are usable only until cleanupTestCase clears that vector.
    std::map<QString, std::function<QString()>> leitores;
    // Used by telasDoModulo for the rows that carry no caption of their own.
    std::map<QString, std::function<QString()>> legendas; // window titles of open screens
    // The port dialog receives this object's address. Members are destroyed in reverse order,
    // which would end the port before the dialog in telas; cleanupTestCase avoids that by clearing
    // telas explicitly.
    QSerialPort porta;
    // Optional so that a test can take the script away and let a real box open, as
    // caixaDeConfirmacaoEmPortugues does.
    std::optional<fixture::Mensagens> mensagens; // answered by script, errors logged

    // Takes ownership of a new, parentless widget and returns it with its own type, so the reader
    // closures can reach its members. It uses show(), which does not block, so many screens stay
    // open side by side.
    template <class T> T* abre(T* tela)
    {
        telas.emplace_back(tela);
        tela->show();
        return tela;
    }

    // The caption and text of the next message the module shows.
    static QString mensagem(const std::function<void()>& mostra)
    {
        // Starting from an empty log keeps a message of an earlier row from being taken for this
        // one.
        msg::clearLog();
        session::guarded(mostra);
        // back() on an empty log would be undefined; the fixed text makes the comparison fail
        // readably instead.
        if (msg::log().empty())
            return QStringLiteral("(nothing shown)");
        // Only the last message counts if several were logged. The bar joins caption and text into
        // one value to compare, as in "Confirmation|Deseja continuar?".
        return msg::log().back().caption + u'|' + msg::log().back().text;
    }

private slots:
    void initTestCase()
    {
        // Comes before anything that needs the session, since the screens below are built on it.
        TALMO_REQUIRE_DATABASE();
        // The leading :: is needed because the member telas hides the namespace of the same name
        // inside this class.
        db = ::telas::abreSessao("idiomas", 1, true, {}, "GERENTE");
        // In place before the first screen is built, so that a message raised while one opens is
        // answered by the script and does not wait for a user.
        mensagens.emplace();
        // The screens are built in Portuguese, so a Spanish or English text read later proves that
        // an open screen was retranslated, not that it was created in that language.
        session::setLanguage(1);

        auto* lista = abre(new TF_RecebimentoGado());
        leitores["lista"] = [lista] { return lista->windowTitle() + u'|' + lista->B_Novo()->text(); };
        // Headers come from the model, not from a widget's text, so they are read apart from the
        // caption. Section 1 is the column expected as "Data", "Fecha" or "Date".
        leitores["lista colunas"] = [lista] {
            return lista->findChild<QTableView*>("DBGrid1")->model()->headerData(1, Qt::Horizontal).toString();
        };
        auto* filtro = abre(new TF_FiltroGlobal2());
        leitores["filtro"] = [filtro] { return filtro->findChild<QLabel*>("Label1")->text(); };
        auto* pesquisa = abre(new TF_PesquisaGlobal5());
        leitores["pesquisa"] = [pesquisa] { return pesquisa->RadioMaiuscula()->text(); };
        auto* detalhe = abre(new TF_DetailGrid5());
        leitores["detalhe"] = [detalhe] { return detalhe->B_Grava()->text() + u'|' + detalhe->B_Grava()->toolTip(); };
        auto* unica = abre(new TF_Single_Form5());
        leitores["simples"] = [unica] { return unica->B_Sair()->toolTip(); };
        auto* consulta = abre(new TF_Consult_Form5());
        leitores["consulta"] = [consulta] { return consulta->findChild<QAction*>("b_detalhe")->text(); };
        auto* codigo = abre(new TLookupField());
        leitores["codigo"] = [codigo] { return codigo->findChild<QToolButton*>()->toolTip(); };
        auto* erro = abre(new TF_Erro());
        leitores["erro"] = [erro] { return erro->windowTitle() + u'|' + erro->Copiarinformaestcnicas1->text(); };
        auto* inconsistencias = abre(new TF_ProcessarContabilizacaoInconsistencia());
        // Section 3 of the grid is the column expected as "Espécie", "Especie" or "Type".
        leitores["inconsistencias"] = [inconsistencias] {
            return inconsistencias->windowTitle() + u'|'
                + inconsistencias->DBGrid1->model()->headerData(3, Qt::Horizontal).toString();
        };
        auto* configuracao = abre(new TConfiguracaoPorta(&porta));
        // Item 2 of the parity list is the one expected as "Ímpar", "Impar" or "Odd"; inserting an
        // entry before it would break the row.
        leitores["porta"] = [configuracao] {
            return configuracao->windowTitle() + u'|' + configuracao->cbParidade()->itemText(2);
        };
        // A plain Qt box with standard buttons: their texts come from Qt's translation, not from
        // one of the module's contexts.
        auto* caixa = abre(
            new QMessageBox(QMessageBox::Question, QString(), QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No));
        leitores["caixa"] = [caixa] {
            return caixa->button(QMessageBox::Yes)->text() + u'|' + caixa->button(QMessageBox::No)->text();
        };
        // The module's screens that open on their own; the others open from
        // an order and are read through their context below.
        auto* login = abre(new TF_LoginOrdemCompra());
        legendas["login"] = [login] { return login->windowTitle(); };
        auto* integracoes = abre(new TF_IntegracoesRecebimento());
        legendas["integracoes"] = [integracoes] { return integracoes->windowTitle(); };
        auto* conferencia = abre(new TF_RecebimentoConferenciaDocumentacao());
        legendas["conferencia"] = [conferencia] { return conferencia->windowTitle(); };
        // The invoice screens are not shown: they open on an order's invoice.
        auto* nota = new TF_OrdemCompraDetalheNFP();
        telas.emplace_back(nota);
        legendas["nota"] = [nota] { return nota->windowTitle(); };
        auto* item = new TF_OrdemCompraDetalheNFPItem();
        telas.emplace_back(item);
        legendas["item nota"] = [item] { return item->windowTitle(); };
        // Unlike the readers above, this one and the next two raise their message anew at each
        // call, so the text is composed in the language set at that moment.
        leitores["mensagem"] = [] { return mensagem([] { msg::confirm(QStringLiteral("Deseja continuar?")); }); };
        leitores["balanca"] = [] { return mensagem([] { Rotinas::AvisaPortaIndisponivel(QStringLiteral("COM9")); }); };
        leitores["direitos"] = [] { return mensagem([] { TDireitos::recusa(TDireitos::Incluir); }); };
    }

    // Runs in dependency order: the screens go first, while the session, the message script and
    // the serial port they may use still exist.
    void cleanupTestCase()
    {
        telas.clear();
        session::setLanguage(1);
        mensagens.reset();
        // Lets go of this object's copy before the session is closed; Qt warns when a connection
        // is removed while a copy of it is still held.
        db = QSqlDatabase();
        ::telas::fechaSessao("idiomas");
    }

    // Expands 15 lines into 45 rows. Each "tela" here must have a reader of the same name
    // registered in initTestCase.
    void textoPorContexto_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("esperado");
        struct Linha {
            const char* tela;
            const char* pt;
            const char* es;
            const char* en;
        };
        // Where a reader joins two texts, the expected value has the same bar between them. The
        // ampersands mark keyboard shortcuts and are compared too.
        const Linha linhas[] = {
            {"lista", "Recebimento do Gado|&Novo", "Recepción de Ganado|&Nuevo", "Cattle Receiving|&New"},
            {"lista colunas", "Data", "Fecha", "Date"},
            {"filtro", "Critério de Seleção", "Criterio de Selección", "Selection Criteria"},
            {"pesquisa", "&Maiúsculas", "&Mayúsculas", "&Upper case"},
            {"detalhe", "&Grava|Gravar e fechar a tela", "&Grabar|Grabar y cerrar la pantalla",
             "&Save|Save and close the screen"},
            {"simples", "Fechar a tela", "Cerrar la pantalla", "Close the screen"},
            {"consulta", "&Detalhes", "&Detalles", "&Details"},
            {"codigo", "Pesquisa (F3)", "Búsqueda (F3)", "Search (F3)"},
            {"erro", "Mensagem|Copiar informações técnicas", "Mensaje|Copiar información técnica",
             "Message|Copy technical information"},
            {"inconsistencias", "Inconsistências Contábeis|Espécie", "Inconsistencias Contables|Especie",
             "Accounting Inconsistencies|Type"},
            {"porta", "Configuração da Porta Serial|Ímpar", "Configuración del Puerto Serie|Impar",
             "Serial Port Setup|Odd"},
            // Qt's own texts, from the qtbase translation of the language.
            {"caixa", "&Sim|&Não", "&Sí|&No", "&Yes|&No"},
            // The box's caption follows the language; a text the caller
            // hands over as it is stays as it is.
            {"mensagem", "Confirmação|Deseja continuar?", "Confirmación|Deseja continuar?",
             "Confirmation|Deseja continuar?"},
            {"balanca",
             ".:: Advertência ::.|Porta de Comunicação parametrizada \"COM9\" não existe ou está indisponível.",
             ".:: Advertencia ::.|El Puerto de Comunicación configurado \"COM9\" no existe o no está disponible.",
             ".:: Warning ::.|The configured Communication Port \"COM9\" does not exist or is unavailable."},
            {"direitos", "Atenção|Usuário sem permissão para incluir registros.",
             "Atención|Usuario sin permiso para incluir registros.", "Attention|User not allowed to insert records."},
        };
        // Spanish, English, then back to Portuguese, on the same open screens.
        for (const Linha& l : linhas) {
            // The order matters: each row starts from the language the previous one left, so
            // "lista" goes 1 to 2, 2 to 3 and 3 to 1. A screen that ignored a switch would still
            // show the previous text and fail.
            QTest::addRow("%s es", l.tela) << QString(l.tela) << 2 << QString::fromUtf8(l.es);
            QTest::addRow("%s en", l.tela) << QString(l.tela) << 3 << QString::fromUtf8(l.en);
            QTest::addRow("%s pt", l.tela) << QString(l.tela) << 1 << QString::fromUtf8(l.pt);
        }
    }

    void textoPorContexto()
    {
        QFETCH(QString, tela);
        QFETCH(int, idioma);
        QFETCH(QString, esperado);
        // Checked first because operator[] on a missing key would insert an empty function, and
        // calling that throws.
        QVERIFY2(leitores.count(tela), qPrintable(tela));
        session::setLanguage(idioma);
        // Qt posts the language change to the top-level windows, so an open screen may still show
        // its old text until the pending events are delivered.
        QCoreApplication::processEvents();
        // For "detalhe" in language 3 the reader joins button text and tooltip into "&Save|Save
        // and close the screen", which must match in full.
        QCOMPARE(leitores[tela](), esperado);
    }

    // Each screen of the module in Spanish and English: its caption (read
    // from the open window where it opens on its own) and one of its
    // messages, looked up in the screen's own context as tr() does.
    void telasDoModulo_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("contexto");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("esperado");
        struct Linha {
            const char* tela;
            const char* contexto;
            // Null when the caption is to be read from the window through legendas; otherwise the
            // Portuguese source text to translate.
            const char* legenda;
            const char* mensagem;
            const char* es;
            const char* en;
        };
        // The Portuguese texts are lookup keys and must match the source strings exactly, down to
        // the blank at the end of "Deseja gravar? ". A key that is not found comes back
        // untranslated and fails the row. Placeholders such as %1 stay as they are, since nothing
        // is filled in here.
        const Linha linhas[] = {
            {"recebimento", "TF_RecebimentoGadoDetalheRecebimento", "Controle Recebimento Gado",
             "Atenção! Transportadora não localizada com o código informado!",
             "Control Recepción Ganado|¡Atención! ¡Transportista no localizado con el código informado!",
             "Cattle Receiving Control|Attention! Carrier not found with the given code!"},
            {"item recebimento", "TF_RecebimentoGadoDetalheRecebimentoDetalhe", "Itens do Recebimento Gado",
             "Existem alterações pendentes na Alocação de Currais! Deseja gravar? ",
             "Ítems de la Recepción Ganado|¡Existen cambios pendientes en la Asignación de Corrales! ¿Desea grabar? ",
             "Cattle Receiving Items|There are pending changes in the Pen Allocation! Do you want to save? "},
            {"pesagem animais", "TF_RecebimentoGadoDetalheRecebimentoPesagem", "Itens do Recebimento de Matéria Prima",
             "Não existe pesagem a estornar!", "Ítems de la Recepción de Materia Prima|¡No existe pesaje a revertir!",
             "Raw Material Receiving Items|There is no weighing to reverse!"},
            {"pesagem caminhao", "TF_RecebimentoGadoDetalhePesagem", "Recebimento Gado Detalhe Pesagem",
             "Sem leitura recente da balança: o peso não foi capturado.",
             "Recepción Ganado Detalle Pesaje|Sin lectura reciente de la báscula: el peso no fue capturado.",
             "Cattle Receiving Weighing Detail|No recent scale reading: the weight was not captured."},
            {"aba pesagem", "TF_AbaPesagemRecebimento", "Peso &Bruto", "Preencha a data do Peso Bruto!",
             "&Peso Bruto|¡Rellene la fecha del Peso Bruto!", "&Gross Weight|Fill in the Gross Weight date!"},
            {"conferencia", "TF_RecebimentoConferenciaDocumentacao", nullptr, "Informe o CPF do Responsável Legal!",
             "Verificación Tarjeta de Firma x Documentación Recibida|¡Informe el CPF del Responsable Legal!",
             "Signature Card x Received Documentation Check|Enter the Legal Representative's CPF!"},
            {"integracoes", "TF_IntegracoesRecebimento", nullptr, "Linha de produção não encontrada.",
             "Integraciones|Línea de producción no encontrada.", "Integrations|Production line not found."},
            {"login", "TF_LoginOrdemCompra", nullptr, "Senha e usuário não combinam !",
             "Inicio de sesión|¡Contraseña y usuario no coinciden !", "Login|User and password do not match !"},
            {"nota", "TF_OrdemCompraDetalheNFP", nullptr,
             "Número Timbrado inválido ou não cadastrado! Por favor, verifique!",
             "Notas Fiscales de los Productores|¡Número Timbrado inválido o no registrado! Por favor, ¡verifique!",
             "Producer Invoices|Invalid or unregistered Stamped Form Number! Please check!"},
            {"item nota", "TF_OrdemCompraDetalheNFPItem", nullptr,
             "Atenção! Esta espécie %1 está inativado no sistema!",
             "Ítems de las Notas Fiscales de los Productores|¡Atención! ¡Esta especie %1 está inactivada en el sistema!",
             "Producer Invoice Items|Attention! This species %1 is inactive in the system!"},
            {"ordem", "TF_RecebimentoGadoDetalhe", "Detalhes do Recebimento de Gado",
             "Acerto fechado: somente consulta",
             "Detalles de la Recepción de Ganado|Liquidación cerrada: solo consulta",
             "Cattle Receiving Details|Settlement closed: view only"},
            // The order object's checks kept the wording they had on the
            // order screen.
            {"ordem (regras)", "OrdemRecebimento", "Atenção", "Atenção! Placa ou UF Placa do Veículo não informados",
             "Atención|¡Atención! Matrícula o UF Matrícula del Vehículo no informadas",
             "Attention|Attention! Vehicle License Plate or Plate State not provided"},
            // Messages that were Portuguese in every language.
            {"filtro", "TF_FiltroGlobal2", "Critério de Seleção", "Erro no Critério de Seleção!",
             "Criterio de Selección|¡Error en el Criterio de Selección!",
             "Selection Criteria|Error in the Selection Criteria!"},
            {"lista", "TF_RecebimentoGado", "Recebimento do Gado",
             "Data/hora do servidor é muito diferente do computador local.",
             "Recepción de Ganado|La fecha/hora del servidor es muy diferente de la del computador local.",
             "Cattle Receiving|The server date/time is very different from this computer's."},
        };
        for (const Linha& l : linhas) {
            // A null caption becomes an empty string, which is what telasDoModulo tests to choose
            // between window and lookup.
            const QString legenda = l.legenda ? QString::fromUtf8(l.legenda) : QString();
            // Makes two rows of each line, such as "login es" with language 2 and "login en" with
            // language 3.
            for (const auto& [idioma, esperado] : {std::pair{2, l.es}, std::pair{3, l.en}})
                QTest::addRow("%s %s", l.tela, idioma == 2 ? "es" : "en")
                    << QString(l.tela) << QString(l.contexto) << legenda << QString::fromUtf8(l.mensagem) << idioma
                    << QString::fromUtf8(esperado);
        }
    }

    void telasDoModulo()
    {
        QFETCH(QString, tela);
        QFETCH(QString, contexto);
        QFETCH(QString, legenda);
        // The variable must bear its column's name for QFETCH; here it hides the static function
        // mensagem, which this test does not use.
        QFETCH(QString, mensagem);
        QFETCH(int, idioma);
        QFETCH(QString, esperado);
        // A failed check returns from the test at once; the guard puts Portuguese back in that
        // case too. It needs a name, as an unnamed guard would run immediately.
        auto volta = qScopeGuard([] { session::setLanguage(1); });
        session::setLanguage(idioma);
        QCoreApplication::processEvents();
        // Returns the source text itself when the context has no translation for it. The temporary
        // byte arrays live until the call ends, so the pointers passed are valid throughout.
        const auto traduz = [&](const QString& texto) {
            return QCoreApplication::translate(contexto.toUtf8().constData(), texto.toUtf8().constData());
        };
        QString visto;
        // Empty for "login", whose title is read from the open window; filled for "ordem", whose
        // caption is looked up like the message.
        if (legenda.isEmpty()) {
            QVERIFY2(legendas.count(tela), qPrintable(tela));
            visto = legendas[tela]();
        } else {
            visto = traduz(legenda);
        }
        // For "login" in Spanish the window gives "Inicio de sesión" and the lookup "¡Contraseña y
        // usuario no coinciden !", joined by the bar.
        QCOMPARE(visto + u'|' + traduz(mensagem), esperado);
    }

    // What a user is asked without a script: the module's own box, with
    // Qt's buttons in Portuguese.
    void caixaDeConfirmacaoEmPortugues()
    {
        session::setLanguage(1);
        // With the script gone, msg::confirm opens a real box and waits for an answer.
        mensagens.reset();
        // Brings the script back however the test ends, so that messages in later tests are
        // answered again.
        auto volta = qScopeGuard([this] { mensagens.emplace(); });
        QString visto;
        // Must be registered before msg::confirm, which does not return until the box is answered;
        // the callback runs while it waits.
        auto feito = fixture::quandoModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            // Texts are copied out before the click, because answering closes the box and it may
            // not exist afterwards.
            visto = box->windowTitle() + u'|' + box->button(QMessageBox::Yes)->text() + u'|'
                + box->button(QMessageBox::No)->text();
            box->button(QMessageBox::No)->click();
        });
        // The callback clicked No, so the answer must be false.
        QVERIFY(!msg::confirm(QStringLiteral("Deseja continuar?")));
        // Confirms that the callback ran; without it, visto would just be empty.
        QVERIFY(*feito);
        QCOMPARE(visto, QString("Confirmação|&Sim|&Não"));
    }

    // Without a translation of its own from the host, Qt's texts follow the
    // module's language, and LibExit's reset gives the host Qt's untranslated
    // texts back.
    void textosDoQtSeguemOIdiomaAteOFim()
    {
        // The test ends with the language reset, so the guard gives later tests their Portuguese
        // texts back.
        auto volta = qScopeGuard([] { session::setLanguage(1); });
        session::setLanguage(2);
        QVERIFY(session::moduleTranslatesQt());
        // QPlatformTheme is the context in which Qt keeps the texts of its standard buttons, so
        // asking it directly needs no box.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancelar"));
        session::setLanguage(1);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QString("&Não"));
        session::resetLanguage();
        QVERIFY(!session::moduleTranslatesQt());
        // Getting the source text "&No" back, where "&Não" came before, shows that no translator
        // answers for Qt any more.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QString("&No"));
        QCOMPARE(session::language(), 1);
    }

    // A host that installed its own translation of Qt's texts keeps it: the
    // module adds none of its own, whatever the language.
    void traducaoDoQtDoHospedeiroPrevalece()
    {
        // Takes the module's own Qt translation out first, so that the host's translator is
        // installed as it would be before the module sets a language.
        session::resetLanguage();
        QTranslator doHospedeiro;
        // Loaded from the translations folder of the Qt installation; the test fails here if the
        // Spanish file is absent.
        QVERIFY(doHospedeiro.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&doHospedeiro);
        // Declared after the translator, so it runs before that local is destroyed. The host's
        // translator is removed first and the language set afterwards, which lets the module
        // supply Qt's texts again.
        auto volta = qScopeGuard([&] {
            QCoreApplication::removeTranslator(&doHospedeiro);
            session::setLanguage(1);
        });
        session::setLanguage(1);
        QVERIFY(!session::moduleTranslatesQt());
        // Qt asks the most recently installed translator first, so one added by setLanguage(1)
        // would have won and given "&Sim".
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Sí"));
        session::setLanguage(3);
        QVERIFY(!session::moduleTranslatesQt());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Sí"));
        // Only Qt's texts are left to the host: with language 3 the module's own button is English
        // while Qt's Yes stays Spanish.
        QCOMPARE(QCoreApplication::translate("TF_EntryGrid5", "&Novo"), QString("&New"));
        // LibExit's reset leaves the host's translator in place.
        session::resetLanguage();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Sí"));
        // The module's translation is gone after the reset, so its Portuguese source text comes
        // back.
        QCOMPARE(QCoreApplication::translate("TF_EntryGrid5", "&Novo"), QString("&Novo"));
    }
};

// Runs the slots in declaration order on one object, which is why the screens built in
// initTestCase serve every test.
QTEST_MAIN(TestIdiomas)
#include "test_idiomas.moc"
