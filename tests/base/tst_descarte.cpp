// What is handed over to be freed beside the program is freed, once, by the time the program
// has waited for it; nothing handed over is freed while the program still holds it.
#include "base/descarte.h"

#include <QtTest>
#include <atomic>

namespace {

struct Contado {
    explicit Contado(std::atomic<int>& contador) : m_contador(contador) {}
    ~Contado() { ++m_contador; }
    std::atomic<int>& m_contador;
};

} // namespace

class TesteDescarte : public QObject {
    Q_OBJECT

private slots:
    void liberaAoAguardar() {
        std::atomic<int> liberados = 0;
        for (int i = 0; i < 3; ++i)
            DescartaAoLado(std::make_shared<Contado>(liberados));
        auto guardado = std::make_shared<Contado>(liberados);
        DescartaAoLado(guardado); // still held here
        DescartaAoLado(nullptr);
        AguardaDescartes();
        QCOMPARE(liberados.load(), 3);
        guardado.reset();
        QCOMPARE(liberados.load(), 4);
        AguardaDescartes(); // nothing left: returns at once

        // Many hand-overs in a long session are freed in turn by the same thread.
        for (int i = 0; i < 200; ++i)
            DescartaAoLado(std::make_shared<Contado>(liberados));
        AguardaDescartes();
        QCOMPARE(liberados.load(), 204);
    }
};

QTEST_GUILESS_MAIN(TesteDescarte)
#include "tst_descarte.moc"
