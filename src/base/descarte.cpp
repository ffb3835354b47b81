#include "base/descarte.h"

#include <mutex>
#include <thread>
#include <vector>

namespace {

class Descartes {
public:
    ~Descartes() { aguarda(); }

    void descarta(std::shared_ptr<void> sobras) {
        const std::lock_guard trava(m_guarda);
        m_threads.emplace_back([sobras = std::move(sobras)]() mutable { sobras.reset(); });
    }

    void aguarda() {
        std::vector<std::thread> threads;
        {
            const std::lock_guard trava(m_guarda);
            threads.swap(m_threads);
        }
        for (std::thread& thread : threads)
            thread.join();
    }

private:
    std::mutex m_guarda;
    std::vector<std::thread> m_threads;
};

Descartes& DescartesDoPrograma() {
    static Descartes descartes;
    return descartes;
}

} // namespace

void DescartaAoLado(std::shared_ptr<void> sobras) {
    if (sobras)
        DescartesDoPrograma().descarta(std::move(sobras));
}

void AguardaDescartes() {
    DescartesDoPrograma().aguarda();
}
