@echo off
rem The types that IIS compresses are set for the whole server, not in a
rem site's web.config: run this once, as administrator. A type that is there
rem already is reported as a duplicate and left as it is.
set appcmd=%windir%\system32\inetsrv\appcmd.exe
%appcmd% set config -section:system.webServer/httpCompression /+"staticTypes.[mimeType='application/wasm',enabled='True']" /commit:apphost
%appcmd% set config -section:system.webServer/httpCompression /+"staticTypes.[mimeType='application/manifest+json',enabled='True']" /commit:apphost
%appcmd% set config -section:system.webServer/httpCompression /+"dynamicTypes.[mimeType='application/wasm',enabled='True']" /commit:apphost
%appcmd% set config -section:system.webServer/httpCompression /+"dynamicTypes.[mimeType='application/manifest+json',enabled='True']" /commit:apphost
rem Compress a file from its first request, not from its second within 10 s.
%appcmd% set config -section:system.webServer/serverRuntime /frequentHitThreshold:1 /commit:apphost
