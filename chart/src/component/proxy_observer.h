// An object that lives beside a chart proxy and must learn when the proxy
// goes (the chart manager that other components hold).
#pragma once

class CXProxyObserver {
 public:
  // The proxy is being destroyed; it forgets the observer afterwards.
  virtual void ProxyDestroyed() = 0;

 protected:
  ~CXProxyObserver() = default;
};
