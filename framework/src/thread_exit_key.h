// Runs a function at the end of each thread that asked for it, with the
// value the thread gave. The key lives as long as the library: a thread
// that ends after the library is gone runs nothing of it.
#pragma once

#include <pthread.h>

class ThreadExitKey {
 public:
  using Action = void (*)(void* value);
  explicit ThreadExitKey(Action action) { m_isValid = pthread_key_create(&m_key, action) == 0; }
  ~ThreadExitKey() {
    if (m_isValid) pthread_key_delete(m_key);
    m_isValid = false;
  }
  ThreadExitKey(const ThreadExitKey&) = delete;
  ThreadExitKey& operator=(const ThreadExitKey&) = delete;

  // False when the thread's end cannot be watched.
  bool Watch(void* value) { return m_isValid && pthread_setspecific(m_key, value) == 0; }

 private:
  pthread_key_t m_key;
  bool m_isValid = false;
};
