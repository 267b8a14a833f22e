/* The Windows program the export tests patch: it prints the product name of its own version
   block and whether its group icon "ICON" loads, as the Windows loader finds them. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(void) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(NULL, path, MAX_PATH);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    void* data = size ? malloc(size) : NULL;
    wchar_t* name = NULL;
    UINT length = 0;
    if (!data || !GetFileVersionInfoW(path, 0, size, data) ||
        !VerQueryValueW(data, L"\\StringFileInfo\\040904b0\\ProductName", (void**)&name, &length)) {
        printf("no version\n");
        return 2;
    }
    const HICON icon = LoadIconW(GetModuleHandleW(NULL), L"ICON");
    printf("%ls %s\n", name, icon ? "icon" : "no icon");
    free(data);
    return 0;
}
