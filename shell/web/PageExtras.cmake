# Run after each link of a page (cmake -P): what makes the page installable
# and work offline, and its precompressed files.
#
#   -DPAGE_DIR=  the page's folder (index.html, index.js, index.wasm)
#   -DWEB_DIR=   web/ (the manifest and the service worker's template)
#   -DICON_DIR=  the picture tool's desktop icons
#
# Writes the manifest, the icons and service-worker.js into the page's
# folder, the worker's cache named after a hash of everything it caches, so
# that each build that changes a file replaces the cache; and index.html.gz,
# index.js.gz and index.wasm.gz beside those, which the page's server
# (PageServer.py) sends to browsers that accept gzip.
foreach(variable PAGE_DIR WEB_DIR ICON_DIR)
  if(NOT ${variable})
    message(FATAL_ERROR "PageExtras.cmake needs -D${variable}=")
  endif()
endforeach()

file(COPY ${WEB_DIR}/manifest.webmanifest DESTINATION ${PAGE_DIR})
file(GLOB icons RELATIVE ${ICON_DIR} ${ICON_DIR}/numora-*.png)
list(SORT icons COMPARE NATURAL)
file(REMOVE_RECURSE ${PAGE_DIR}/icons)
file(COPY ${ICON_DIR}/ DESTINATION ${PAGE_DIR}/icons FILES_MATCHING PATTERN "numora-*.png")

set(files index.html index.js index.wasm manifest.webmanifest)
foreach(icon ${icons})
  list(APPEND files icons/${icon})
endforeach()
set(hashes "")
foreach(file ${files})
  if(NOT EXISTS ${PAGE_DIR}/${file})
    message(FATAL_ERROR "PageExtras.cmake: no ${PAGE_DIR}/${file}")
  endif()
  file(SHA256 ${PAGE_DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 NUMORA_PAGE_VERSION)
# './' too: the page is also asked for by its folder's address.
set(NUMORA_PAGE_FILES "'./'")
foreach(file ${files})
  string(APPEND NUMORA_PAGE_FILES ", '${file}'")
endforeach()
configure_file(${WEB_DIR}/ServiceWorker.js ${PAGE_DIR}/service-worker.js @ONLY)

# -n: no name or time in the header, so the same file gives the same bytes.
foreach(file index.html index.js index.wasm)
  execute_process(COMMAND gzip -9 -n -k -f ${PAGE_DIR}/${file} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "PageExtras.cmake: gzip ${file} failed")
  endif()
endforeach()
