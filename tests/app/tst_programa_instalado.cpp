// The program and braxs installed in a folder nobody may write, as the package installs them:
// the working database, the lock, the user's settings and "Declaracoes Gravadas" go to the
// user's data folder, and the installed folder is left as it was.
#include "app/MDIBrax.h"
#include "app/inicializacao.h"
#include "base/configuracao.h"
#include "base/diretorio_dados.h"
#include "base/programa.h"
#include "store/banco.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"
#include "support/execucao_processo.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString NomeBraxs = QStringLiteral("braxs");

void MudaPermissoes(const QString& pasta, QFile::Permissions permissoes) {
    QVERIFY(QFile(pasta).setPermissions(permissoes));
}

const QFile::Permissions SomenteLeitura = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
const QFile::Permissions Gravavel = SomenteLeitura | QFile::WriteOwner;

} // namespace

class TesteProgramaInstalado : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_raiz;
    QString m_programa;     // the installed program folder, read-only
    QString m_dadosUsuario; // XDG_DATA_HOME of the runs
    QString m_dados;        // the program's folder in it

    QString braxs() const { return QDir(m_programa).filePath(NomeBraxs); }
    QString dados(const QString& nome) const { return QDir(m_dados).filePath(nome); }

private slots:
    void initTestCase() {
        m_programa = m_raiz.filePath(QStringLiteral("usr/lib/brax"));
        QVERIFY(QDir().mkpath(m_programa));
        const QDir compilacao(DiretorioProgramaDaCompilacao());
        for (const QString& nome : {NomeArquivoConfiguracao, NomeGrupoTrabalho, NomeArquivoAjuda,
                                    NomeBancoModelo, NomeBraxs})
            QVERIFY2(QFile::copy(compilacao.filePath(nome), QDir(m_programa).filePath(nome)),
                     qPrintable(nome));
        MudaPermissoes(m_programa, SomenteLeitura);
    }
    void cleanupTestCase() { MudaPermissoes(m_programa, Gravavel); }

    void init() {
        static int vez = 0;
        m_dadosUsuario = m_raiz.filePath(QStringLiteral("home%1/.local/share").arg(++vez));
        m_dados = QDir(m_dadosUsuario).filePath(NomePastaDadosUsuario);
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dadosUsuario));
        Programa() = EstadoPrograma{};
    }
    void cleanup() {
        FechaBanco();
        Programa() = EstadoPrograma{};
    }

    void regraDaPasta() {
        QVERIFY(!DiretorioGravavel(m_programa));
        QCOMPARE(CalculaDiretorioDados(m_programa), m_dados);
        const QString gravavel = m_raiz.filePath(QStringLiteral("copia"));
        QVERIFY(QDir().mkpath(gravavel));
        QCOMPARE(CalculaDiretorioDados(gravavel), gravavel);
        QCOMPARE(CalculaDiretorioDados(m_raiz.filePath(QStringLiteral("nao-existe"))), m_dados);
    }

    void programaCriaOsDadosDoUsuario() {
        const QStringList instalados = QDir(m_programa).entryList(QDir::AllEntries | QDir::Hidden);
        ApresentadorRoteirizado apresentador;
        std::unique_ptr<TravaDiretorio> bloqueio;
        QVERIFY(IniciaPrograma(m_programa, bloqueio));
        QCOMPARE(Programa().diretorioPrograma, m_programa);
        QCOMPARE(DiretorioDados(), m_dados);
        QCOMPARE(QDir::currentPath(), m_dados);
        QVERIFY(QFile::exists(dados(NomeBancoDados)));
        QCOMPARE(bloqueio->caminho(), dados(NomeArquivoBloqueio));

        // The user's settings: everything but the credentials, which stay with the
        // installed workgroup file.
        const QSettings usuario(dados(NomeArquivoConfiguracao), QSettings::IniFormat);
        QVERIFY(usuario.contains(QStringLiteral("Recibo/ChaveAutenticacao")));
        QVERIFY(usuario.contains(QStringLiteral("Internet/EnderecoZEV")));
        QVERIFY(!usuario.contains(QStringLiteral("Credenciais/IndicesSenha")));

        MDIBrax janela;
        QVERIFY(janela.carrega());
        QVERIFY(QDir(dados(NomePastaDeclaracoesGravadas)).exists());
        QVERIFY(apresentador.caixas().isEmpty());

        // braxs from the same installed folder finds the database held by the program.
        const Execucao ocupado = Executa(braxs(), {QStringLiteral("listar")});
        QCOMPARE(ocupado.codigo, 2);
        QVERIFY2(ocupado.erro.contains(QLatin1String("em uso")), qPrintable(ocupado.erro));
        QVERIFY2(ocupado.erro.contains(m_dados), qPrintable(ocupado.erro));

        QCOMPARE(QDir(m_programa).entryList(QDir::AllEntries | QDir::Hidden), instalados);
    }

    // What the user changes in the settings wins; what is missing there, and the
    // credentials, come from the installed file.
    void configuracaoDoUsuarioSobreAInstalada() {
        QVERIFY(QDir().mkpath(m_dados));
        QSettings usuario(dados(NomeArquivoConfiguracao), QSettings::IniFormat);
        usuario.setValue(QStringLiteral("Internet/EnderecoZEV"),
                         QStringLiteral("https://outro.example"));
        usuario.setValue(QStringLiteral("Credenciais/IndicesSenha"), QStringLiteral("1, 1, 1"));
        usuario.sync();

        ApresentadorRoteirizado apresentador;
        std::unique_ptr<TravaDiretorio> bloqueio;
        QVERIFY(IniciaPrograma(m_programa, bloqueio));
        MDIBrax janela;
        QVERIFY(janela.carrega()); // the workgroup accepts the installed credentials
        QVERIFY(apresentador.caixas().isEmpty());
        QCOMPARE(EnderecoInternetZEV(), QStringLiteral("https://outro.example"));
        QVERIFY(!ChaveAutenticacaoRecibo().isEmpty());
        // The file the user wrote is kept as it is.
        QVERIFY(!QSettings(dados(NomeArquivoConfiguracao), QSettings::IniFormat)
                     .contains(QStringLiteral("Recibo/ChaveAutenticacao")));
    }

    void braxsCriaOsDadosDoUsuario() {
        // Started through a link in another folder, as from /usr/bin.
        const QString bin = m_raiz.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        const QString link = QDir(bin).filePath(NomeBraxs);
        QVERIFY(QFile::exists(link) || QFile::link(braxs(), link));

        const Execucao exemplo = Executa(link, {QStringLiteral("exemplo")});
        QVERIFY2(exemplo.codigo == 0, qPrintable(exemplo.erro));
        QVERIFY(QFile::exists(dados(NomeBancoDados)));
        const Execucao gravar = Executa(link, {QStringLiteral("gravar"), exemplo.saida.trimmed()});
        QVERIFY2(gravar.codigo == 0, qPrintable(gravar.erro));
        QVERIFY2(gravar.saida.startsWith(dados(NomePastaDeclaracoesGravadas)),
                 qPrintable(gravar.saida));
        const Execucao listar = Executa(link, {QStringLiteral("listar")});
        QCOMPARE(listar.codigo, 0);
        QVERIFY(listar.saida.contains(exemplo.saida.trimmed()));

        // --dir still names a folder of its own, the database beside its files.
        DiretorioProgramaTeste propria(false);
        Programa() = EstadoPrograma{};
        const QString outroUsuario = m_raiz.filePath(QStringLiteral("outro/.local/share"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(outroUsuario));
        QCOMPARE(
            Executa(link, {QStringLiteral("--dir"), propria.caminho(), QStringLiteral("listar")})
                .codigo,
            0);
        QVERIFY(QFile::exists(propria.arquivo(NomeBancoDados)));
        QVERIFY(!QDir(outroUsuario).exists());
    }
};

QTEST_MAIN(TesteProgramaInstalado)
#include "tst_programa_instalado.moc"
