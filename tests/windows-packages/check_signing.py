# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Signing with a certificate, as a maintainer who holds one builds a release: a throw-away
self-signed certificate made here, a program's packages built with it, each Windows file's
Authenticode signature checked with osslsigncode.

    with-x-session python3 check_signing.py CPACK CONFIG UNSIGNED_DIR OUT_DIR PROGRAM TEMPLATE
        PREFIX

CONFIG is the program's CPack configuration, UNSIGNED_DIR the folder of its packages built
without a certificate (make-packages), OUT_DIR a scratch folder, TEMPLATE the Wine prefix to
start from and PREFIX a scratch folder for the copy the installer installs into. Checks:
without a certificate no file is signed; with one (cpack -D CPACK_DRILL_SIGN_PKCS12=... with
its password file) the installer, the MSI, the program in the .zip, in the MSI and as
installed, and the installed uninstaller each carry a signature by that certificate that is
valid and whose digest is the file's; a copy with one byte changed fails; the password is in
no log and no package.
"""

import os
import secrets
import shutil
import subprocess
import sys
import zipfile

from wine_prefix import SLOW, WinePrefix
from testkit import Checks  # noqa: E402 (on the path through wine_prefix)


def run(*command: str, **kwargs) -> subprocess.CompletedProcess:
    return subprocess.run(command, capture_output=True, text=True, timeout=SLOW, **kwargs)


def verify(cert: str, file: str) -> subprocess.CompletedProcess:
    # The self-signed certificate is its own root: given as the trusted one, the chain holds.
    return run("osslsigncode", "verify", "-CAfile", cert, "-in", file)


def check_signed(checks: Checks, cert: str, subject: str, file: str, what: str) -> None:
    done = verify(cert, file)
    out = done.stdout + done.stderr
    print(f"--- osslsigncode verify: {what}\n{out.strip()}\n")
    # The digest the signature holds and the file's own: a PE file's message digest, an MSI's
    # DigitalSignature (the digest of its streams).
    fields = {line.split(":", 1)[0].strip(): line.split(":", 1)[1].strip()
              for line in out.splitlines() if ":" in line}
    kind = "DigitalSignature" if "Current DigitalSignature" in fields else "message digest"
    digests = [fields.get(f"Current {kind}"), fields.get(f"Calculated {kind}")]
    checks.expect(f"{what}: signed by the certificate, valid, covering the file",
                  done.returncode == 0 and "Signature verification: ok" in out
                  and subject in out and digests[0] and digests[0] == digests[1],
                  f"status {done.returncode}, {kind} {digests}")


def main() -> int:
    cpack, config, unsigned, out, program, template, prefix_dir = sys.argv[1:]
    checks = Checks()
    expect = checks.expect
    shutil.rmtree(out, ignore_errors=True)
    keys = os.path.join(out, "keys")
    os.makedirs(keys)
    password = secrets.token_hex(16)
    password_file = os.path.join(keys, "password")
    with open(password_file, "w") as f:
        f.write(password)
    subject = "drill signing test"
    key, cert, p12 = (os.path.join(keys, n) for n in ("key.pem", "cert.pem", "cert.p12"))
    made = run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-noenc", "-keyout", key,
               "-out", cert, "-days", "2", "-subj", f"/CN={subject}",
               "-addext", "extendedKeyUsage=codeSigning")
    made2 = run("openssl", "pkcs12", "-export", "-inkey", key, "-in", cert, "-out", p12,
                "-passout", f"file:{password_file}")
    certificate_made = made.returncode == 0 and made2.returncode == 0
    if not expect("a throw-away certificate is made", certificate_made,
                  "" if certificate_made else made.stderr + made2.stderr):
        return checks.summary(program)
    os.remove(key)

    installer_name = next(n for n in os.listdir(unsigned) if n.startswith(f"{program}-")
                          and n.endswith("-win64.exe"))
    done = verify(cert, os.path.join(unsigned, installer_name))
    said = (done.stdout + done.stderr).strip().splitlines()
    expect("without a certificate the installer is not signed", done.returncode != 0
           and "No signature found" in said, f"osslsigncode: {said[-3:]}")

    signed = os.path.join(out, "packages")
    built = run(cpack, "--config", config, "-B", signed,
                "-D", f"CPACK_DRILL_SIGN_PKCS12={p12}",
                "-D", f"CPACK_DRILL_SIGN_PASSWORD_FILE={password_file}")
    log = built.stdout + built.stderr
    with open(os.path.join(out, "cpack.log"), "w") as f:
        f.write(log)
    if not expect("the packages build with the certificate", built.returncode == 0,
                  "" if built.returncode == 0 else log[-2000:]):
        return checks.summary(program)
    packages = {n.rsplit(".", 1)[1]: os.path.join(signed, n) for n in os.listdir(signed)
                if n.startswith(f"{program}-") and n.rsplit(".", 1)[-1] in ("exe", "msi", "zip")}
    check_signed(checks, cert, subject, packages["exe"], "the installer")
    check_signed(checks, cert, subject, packages["msi"], "the MSI")
    unpacked = os.path.join(out, "unpacked")
    with zipfile.ZipFile(packages["zip"]) as archive:
        member = next(n for n in archive.namelist() if n.endswith(f"/{program}.exe"))
        archive.extract(member, os.path.join(unpacked, "zip"))
        check_signed(checks, cert, subject, os.path.join(unpacked, "zip", member),
                     "the program in the .zip")
    extracted = run("msiextract", "-C", os.path.join(unpacked, "msi"), packages["msi"])
    in_msi = os.path.join(unpacked, "msi", program, f"{program}.exe")
    if expect("the MSI's files extract", extracted.returncode == 0, extracted.stderr):
        check_signed(checks, cert, subject, in_msi, "the program in the MSI")

    wine = WinePrefix(template, prefix_dir)
    try:
        wine.mount("E", signed)
        status = wine.run(["wine", f"E:\\{os.path.basename(packages['exe'])}", "/S"]).returncode
        wine.wait_idle()
        folder = wine.drive_c("Program Files", program)
        if expect("the signed installer installs", status == 0, f"status {status}"):
            check_signed(checks, cert, subject, os.path.join(folder, f"{program}.exe"),
                         "the installed program")
            check_signed(checks, cert, subject, os.path.join(folder, "Uninstall.exe"),
                         "the installed uninstaller")
    finally:
        wine.close()

    # One byte changed after signing, in the middle of what the signature covers.
    for kind in ("exe", "msi"):
        changed = os.path.join(out, f"changed.{kind}")
        shutil.copy(packages[kind], changed)
        with open(changed, "r+b") as f:
            f.seek(os.path.getsize(changed) // 2)
            byte = f.read(1)
            f.seek(-1, os.SEEK_CUR)
            f.write(bytes([byte[0] ^ 0x01]))
        done = verify(cert, changed)
        print(f"--- osslsigncode verify: the {kind} with one byte changed\n"
              f"{(done.stdout + done.stderr).strip()}\n")
        expect(f"the {kind} with one byte changed fails the check", done.returncode != 0,
               f"status {done.returncode}")

    leaked = [path for path in [os.path.join(out, "cpack.log")] + list(packages.values())
              if password.encode() in open(path, "rb").read()]
    expect("the password is in no log and no package", not leaked, f"{leaked}")
    shutil.rmtree(keys)
    return checks.summary(program)


if __name__ == "__main__":
    sys.exit(main())
