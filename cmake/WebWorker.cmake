# Run after the page links (cmake -DSITE=... -DTEMPLATE=... -P): writes SITE/sw.js from TEMPLATE, stamped with
# a version made of the four files' hashes, so that any change to one of them makes a new worker.
set(hashes "")
foreach(name index.html index.js index.wasm index.data)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${TEMPLATE} text)
string(REPLACE "@KAEDE_VERSION@" ${version} text "${text}")
file(WRITE ${SITE}/sw.js "${text}")
