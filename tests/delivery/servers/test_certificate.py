"""A self-signed certificate for the TLS test servers, made on first use.

The certificate names 127.0.0.1, ::1 and localhost, so a client that trusts it (as its CA
file) can check the server fully. Each new certificate has a new key: deleting the files
and starting the server again gives a server whose key has changed. Beside them, pin.txt
holds the key's pin as libcurl writes it: "sha256//" and the base64 of the SHA-256 of the
DER SubjectPublicKeyInfo, so a test can check the pin a client reports.
"""
import base64
import datetime
import hashlib
import ipaddress
import os

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.x509.oid import NameOID


def ensure_certificate(folder):
    """Returns (certificate path, key path) in `folder`, making them when missing."""
    cert_path = os.path.join(folder, "cert.pem")
    key_path = os.path.join(folder, "key.pem")
    if os.path.exists(cert_path) and os.path.exists(key_path):
        return cert_path, key_path
    os.makedirs(folder, exist_ok=True)
    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "Brixel test server")])
    now = datetime.datetime.now(datetime.timezone.utc)
    cert = (
        x509.CertificateBuilder()
        .subject_name(name)
        .issuer_name(name)
        .public_key(key.public_key())
        .serial_number(x509.random_serial_number())
        .not_valid_before(now - datetime.timedelta(hours=1))
        .not_valid_after(now + datetime.timedelta(days=2))
        .add_extension(x509.BasicConstraints(ca=True, path_length=None), critical=True)
        .add_extension(
            x509.SubjectAlternativeName([
                x509.DNSName("localhost"),
                x509.IPAddress(ipaddress.ip_address("127.0.0.1")),
                x509.IPAddress(ipaddress.ip_address("::1")),
            ]),
            critical=False,
        )
        .sign(key, hashes.SHA256())
    )
    spki = key.public_key().public_bytes(serialization.Encoding.DER,
                                         serialization.PublicFormat.SubjectPublicKeyInfo)
    with open(os.path.join(folder, "pin.txt"), "w", encoding="ascii") as f:
        f.write("sha256//" + base64.b64encode(hashlib.sha256(spki).digest()).decode("ascii") + "\n")
    with open(key_path + ".part", "wb") as f:
        f.write(key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                  serialization.NoEncryption()))
    with open(cert_path + ".part", "wb") as f:
        f.write(cert.public_bytes(serialization.Encoding.PEM))
    os.rename(key_path + ".part", key_path)
    os.rename(cert_path + ".part", cert_path)
    return cert_path, key_path
