/*
 * Hands objects to a single background thread, so that dropping the last reference, and the
 * destructor it triggers, happens there rather than on the caller's thread. The thread starts on
 * the first hand-over. A mutex guards the queue and both flags, and one condition variable wakes
 * both the worker and anyone waiting for the queue to drain.
 */
#include "base/descarte.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// One thread for the whole program frees what is handed over, in turn: a program that runs
// for hours hands over something after every verification.
class Descartes {
public:
    // Drains the queue first, then asks the worker to end and joins it.
    ~Descartes() {
        aguarda();
        {
            const std::lock_guard trava(m_guarda);
            m_encerrar = true;
        }
        m_mudou.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void descarta(std::shared_ptr<void> sobras) {
        {
            const std::lock_guard trava(m_guarda);
            m_fila.push_back(std::move(sobras));
            if (!m_thread.joinable())
                m_thread = std::thread([this] { libera(); });
        }
        m_mudou.notify_all();
    }

    void aguarda() {
        std::unique_lock trava(m_guarda);
        m_mudou.wait(trava, [this] { return m_fila.empty() && !m_liberando; });
    }

private:
    // The lock is released during reset so callers can keep queueing while a slow destructor runs;
    // m_liberando keeps aguarda from returning in that gap.
    void libera() {
        std::unique_lock trava(m_guarda);
        for (;;) {
            m_mudou.wait(trava, [this] { return !m_fila.empty() || m_encerrar; });
            // The queue is empty here only when the worker was asked to end.
            if (m_fila.empty())
                return;
            std::shared_ptr<void> sobras = std::move(m_fila.front());
            m_fila.pop_front();
            m_liberando = true;
            trava.unlock();
            sobras.reset();
            trava.lock();
            m_liberando = false;
            m_mudou.notify_all();
        }
    }

    std::mutex m_guarda;
    std::condition_variable m_mudou;
    std::deque<std::shared_ptr<void>> m_fila;
    bool m_liberando = false;
    bool m_encerrar = false;
    std::thread m_thread;
};

Descartes& DescartesDoPrograma() {
    static Descartes descartes;
    return descartes;
}

} // namespace

// A null pointer is ignored and does not start the thread.
void DescartaAoLado(std::shared_ptr<void> sobras) {
    if (sobras)
        DescartesDoPrograma().descarta(std::move(sobras));
}

void AguardaDescartes() {
    DescartesDoPrograma().aguarda();
}
