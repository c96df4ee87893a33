#!/usr/bin/env python3
# Adds the licence line "SPDX-License-Identifier: MIT" at the top of every
# tracked source file that lacks it (after a "#!" line), as a comment of the
# file's own kind. Run from the repository's root: python3 scripts/add-spdx-lines.py
import subprocess, os
files = subprocess.run(['git', 'ls-files'], capture_output=True, text=True, check=True).stdout.split('\n')
c_like = ('.cpp', '.h', '.c', '.hpp', '.cc')
hash_like = ('.cmake', '.sh', '.py')
changed = 0
for f in files:
    if not f or not os.path.isfile(f) or os.path.islink(f):
        continue
    base = os.path.basename(f)
    if f.endswith(c_like):
        line = '// SPDX-License-Identifier: MIT\n'
    elif f.endswith(hash_like) or base == 'CMakeLists.txt' or f == '.ci/run' or f == 'debian/postinst':
        line = '# SPDX-License-Identifier: MIT\n'
    else:
        continue
    with open(f, 'rb') as fh:
        data = fh.read()
    text = data.decode('utf-8')
    if 'SPDX-License-Identifier' in text[:400]:
        continue
    if text.startswith('#!'):
        nl = text.index('\n') + 1
        text = text[:nl] + line + text[nl:]
    else:
        text = line + text
    mode = os.stat(f).st_mode
    with open(f, 'wb') as fh:
        fh.write(text.encode('utf-8'))
    os.chmod(f, mode)
    changed += 1
print(changed, 'files')
