// Where the declaration file goes: names and folders, and the destination check with its
// questions before anything is written.
#include "declaracao_exemplo.h"

#include "base/apresentador.h"
#include "delivery/destino_zev.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSqlField>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

void CriaArquivo(const QString& caminho, const QByteArray& conteudo = "x") {
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}

QByteArray Conteudo(const QString& caminho) {
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

const QString Nome = QStringLiteral("11222333000181-BRAXS14-200901-ORIGINORMAL.dec");

} // namespace

class TesteDestinoZEV : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
    }
    void cleanup() { m_diretorio.reset(); }

    void nomes_data() {
        QTest::addColumn<bool>("retificadora");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("evento");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("pasta");
        QTest::newRow("original") << false << "0"
                                  << "00000000" << Nome
                                  << "11222333000181-BRAXS14-200901-ORIGINORMAL";
        QTest::newRow("retificadora") << true << "0"
                                      << "00000000"
                                      << "11222333000181-BRAXS14-200901-RETIFNORMAL.dec"
                                      << "11222333000181-BRAXS14-200901-RETIFNORMAL";
        QTest::newRow("cisão parcial")
            << false << "6"
            << "20090415"
            << "11222333000181-BRAXS14-200901-ORIGI-CISAOPARCIAL.dec"
            << "11222333000181-BRAXS14-200901-ORIGI-CISAOPARCIAL-20090415";
    }
    void nomes() {
        QFETCH(bool, retificadora);
        QFETCH(QString, situacao);
        QFETCH(QString, evento);
        QFETCH(QString, arquivo);
        QFETCH(QString, pasta);
        QSqlRecord declaracao;
        for (const auto& [nome, valor] : std::initializer_list<std::pair<QString, QVariant>>{
                 {"Nu_CNPJ", exemplo::Cnpj},
                 {"In_sofg", "200901"},
                 {"In_Retificadora", int(retificadora)},
                 {"In_Situacao_Especial", situacao},
                 {"Da_Evento", evento}}) {
            declaracao.append(QSqlField(nome, valor.metaType()));
            declaracao.setValue(nome, valor);
        }
        const NomesGravacao nomes = MontaNomesGravacao(declaracao, {});
        QCOMPARE(nomes.arquivo, arquivo);
        QCOMPARE(nomes.recibo, arquivo.chopped(3) + "rec");
        QCOMPARE(
            nomes.destino,
            QDir(m_diretorio->caminho()).filePath("Declaracoes Gravadas/" + pasta + "/" + arquivo));
        const NomesGravacao naUnidade =
            MontaNomesGravacao(declaracao, QStringLiteral("/media/disco"));
        QCOMPARE(naUnidade.destino, "/media/disco/" + arquivo);
    }

    void classificacao_data() {
        QTest::addColumn<QStringList>("entradas");
        QTest::addColumn<int>("achado");
        const QString recibo = Nome.chopped(3) + "rec";
        QTest::newRow("vazia") << QStringList{} << int(AchadoDestino::Vazio);
        QTest::newRow("só o arquivo") << QStringList{Nome} << int(AchadoDestino::SoODestino);
        QTest::newRow("arquivo e recibo")
            << QStringList{Nome, recibo} << int(AchadoDestino::DestinoERecibo);
        QTest::newRow("recibo em maiúsculas")
            << QStringList{Nome, Nome.chopped(3) + "REC"} << int(AchadoDestino::DestinoERecibo);
        QTest::newRow("arquivo e outro")
            << QStringList{Nome, "outro.txt"} << int(AchadoDestino::DestinoEOutro);
        QTest::newRow("oculto conta")
            << QStringList{Nome, ".oculto"} << int(AchadoDestino::DestinoEOutro);
        QTest::newRow("um outro") << QStringList{"outro.txt"} << int(AchadoDestino::Ocupado);
        QTest::newRow("dois sem o arquivo")
            << QStringList{recibo, "outro.txt"} << int(AchadoDestino::Ocupado);
        QTest::newRow("três") << QStringList{Nome, recibo, "outro.txt"}
                              << int(AchadoDestino::Ocupado);
        // The temporary file of a write that was killed is ours, not the user's.
        QTest::newRow("sobra de gravação")
            << QStringList{Nome, recibo, Nome + ".aB3xY9"} << int(AchadoDestino::DestinoERecibo);
        QTest::newRow("só a sobra") << QStringList{Nome + ".Zz0000"} << int(AchadoDestino::Vazio);
        QTest::newRow("parecida não é sobra")
            << QStringList{Nome + ".copia"} << int(AchadoDestino::Ocupado);
    }
    void classificacao() {
        QFETCH(QStringList, entradas);
        QFETCH(int, achado);
        QTemporaryDir pasta;
        for (const QString& entrada : entradas)
            CriaArquivo(pasta.filePath(entrada));
        QCOMPARE(int(ClassificaDestino(pasta.path(), Nome)), achado);
        QCOMPARE(ClassificaDestino(pasta.filePath("falta"), Nome), AchadoDestino::Ilegivel);
    }

    // Writing the same declaration again asks first; Yes replaces the file, No keeps it.
    void segundaGravacao() {
        const int id = exemplo::CriaDeclaracao();
        ApresentadorRoteirizado apresentador;
        QString caminho;
        QCOMPARE(GravarDisqueteZEV(id, {}, nullptr, &caminho), ResultadoGravacao::Gravada);
        const QByteArray primeiro = Conteudo(caminho);

        apresentador.limpa();
        CriaArquivo(caminho, "antigo");
        apresentador.planeja(Resposta::Nao);
        QCOMPARE(GravarDisqueteZEV(id), ResultadoGravacao::NaoGravada);
        QCOMPARE(apresentador.caixas().first().texto.left(44),
                 QStringLiteral("Já existe no destino um arquivo desta declar"));
        QCOMPARE(Conteudo(caminho), QByteArray("antigo"));

        apresentador.limpa();
        apresentador.planeja(Resposta::Sim);
        QCOMPARE(GravarDisqueteZEV(id), ResultadoGravacao::Gravada);
        QCOMPARE(Conteudo(caminho), primeiro);
    }

    // A write killed between its temporary file and the rename blocks no later write: the
    // leftover goes away, the file is written.
    void sobraDeGravacaoInterrompida() {
        const int id = exemplo::CriaDeclaracao();
        ApresentadorRoteirizado apresentador;
        QString caminho;
        QCOMPARE(GravarDisqueteZEV(id, {}, nullptr, &caminho), ResultadoGravacao::Gravada);
        const QByteArray primeiro = Conteudo(caminho);
        QFile::remove(caminho);
        CriaArquivo(caminho + ".k4Q9zT", primeiro.left(100));

        apresentador.limpa();
        QCOMPARE(GravarDisqueteZEV(id), ResultadoGravacao::Gravada);
        QCOMPARE(Conteudo(caminho), primeiro);
        QCOMPARE(QDir(QFileInfo(caminho).path()).entryList(QDir::Files),
                 QStringList{QFileInfo(caminho).fileName()});
    }

    // A transmitted declaration (file and receipt) is not written over; Retry looks again.
    void declaracaoTransmitida() {
        const int id = exemplo::CriaDeclaracao();
        ApresentadorRoteirizado apresentador;
        QString caminho;
        QCOMPARE(GravarDisqueteZEV(id, {}, nullptr, &caminho), ResultadoGravacao::Gravada);
        const QString recibo = caminho.chopped(3) + "rec";
        CriaArquivo(recibo);

        apresentador.limpa();
        apresentador.planeja(Resposta::Repetir);
        apresentador.planeja(Resposta::Cancelar);
        QCOMPARE(GravarDisqueteZEV(id), ResultadoGravacao::NaoGravada);
        QCOMPARE(apresentador.caixas().size(), 2);
        QVERIFY(apresentador.caixas().first().texto.contains(QFileInfo(caminho).path()));
        QCOMPARE(apresentador.caixas().first().botoes,
                 Botoes::RepetirCancelar + Botoes::Exclamacao);
        QVERIFY(QFile::exists(recibo));
    }

    // A chosen folder: written straight into it; another file beside the declaration's stops
    // the write; a folder that cannot be read cancels the whole list.
    void pastaEscolhida() {
        const int id = exemplo::CriaDeclaracao();
        ApresentadorRoteirizado apresentador;
        QTemporaryDir unidade;
        QString caminho;
        QCOMPARE(GravarDisqueteZEV(id, unidade.path(), nullptr, &caminho),
                 ResultadoGravacao::Gravada);
        QCOMPARE(caminho, unidade.filePath(Nome));

        CriaArquivo(unidade.filePath("anotacoes.txt"));
        apresentador.limpa();
        QCOMPARE(GravarDisqueteZEV(id, unidade.path()), ResultadoGravacao::NaoGravada);
        QCOMPARE(apresentador.caixas().size(), 1);
        QVERIFY(apresentador.caixas().first().texto.startsWith(
            QStringLiteral("O destino já contém outro arquivo")));

        apresentador.limpa();
        QCOMPARE(GravarDisqueteZEV(id, unidade.filePath("nao-montado")),
                 ResultadoGravacao::Cancelada);
        QVERIFY(apresentador.caixas().first().texto.startsWith(
            QStringLiteral("A unidade ou a pasta não pode ser lida.")));
    }

private:
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
};

QTEST_GUILESS_MAIN(TesteDestinoZEV)
#include "tst_destino_zev.moc"
