<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>Balanca</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>Problemas com a balança! Verifique ou tente novamente!</source>
        <translation>Problems with the scale! Check it or try again!</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2<byte value="xd"/>%3</source>
        <translation>Could not open the communication port &quot;%1:%2<byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.<byte value="xd"/>Entre em contato com o suporte técnico!</source>
        <translation>Unknown device.<byte value="xd"/>Please contact technical support!</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>The configured Communication Port &quot;%1&quot; does not exist or is unavailable.</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1:%2&quot; não existe ou está indisponível.</source>
        <translation>The configured Communication Port &quot;%1:%2&quot; does not exist or is unavailable.</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>Attention! Scale not found! Check that the Scale is switched on and connected to the Workstation!</translation>
    </message>
</context>
<context>
    <name>BlocoGta</name>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>UF Emissão</source>
        <translation>State of issue</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Finalidade</source>
        <translation>Purpose</translation>
    </message>
    <message>
        <source>Código Origem (Exploração)</source>
        <translation>Origin code (holding)</translation>
    </message>
    <message>
        <source>Código Destino (Estabelecimento)</source>
        <translation>Destination code (establishment)</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Issue Date</translation>
    </message>
    <message>
        <source>Válida até</source>
        <translation>Valid until</translation>
    </message>
    <message>
        <source>GTA eletrônica</source>
        <translation>Electronic GTA</translation>
    </message>
    <message>
        <source>Cabeças por sexo e idade (meses)</source>
        <translation>Head by sex and age (months)</translation>
    </message>
    <message>
        <source>0 a 12</source>
        <translation>0 to 12</translation>
    </message>
    <message>
        <source>13 a 24</source>
        <translation>13 to 24</translation>
    </message>
    <message>
        <source>25 a 36</source>
        <translation>25 to 36</translation>
    </message>
    <message>
        <source>acima de 36</source>
        <translation>over 36</translation>
    </message>
    <message>
        <source>Machos</source>
        <translation>Males</translation>
    </message>
    <message>
        <source>Fêmeas</source>
        <translation>Females</translation>
    </message>
</context>
<context>
    <name>ChecklistGta</name>
    <message>
        <source>GTA sem número</source>
        <translation>GTA without a number</translation>
    </message>
    <message>
        <source>GTA %1</source>
        <translation>GTA %1</translation>
    </message>
    <message>
        <source>GTA %1-%2</source>
        <translation>GTA %1-%2</translation>
    </message>
    <message>
        <source>%1 sem espécie.</source>
        <translation>%1 without a species.</translation>
    </message>
    <message>
        <source>As GTAs indicam mais de uma espécie: %1.</source>
        <translation>The GTAs name more than one species: %1.</translation>
    </message>
    <message>
        <source>A espécie %1 não tem código de GTA.</source>
        <translation>Species %1 has no GTA code.</translation>
    </message>
    <message>
        <source>Recebida a espécie %1 (%2); a GTA indica %3.</source>
        <translation>Species %1 received (%2); the GTA names %3.</translation>
    </message>
    <message>
        <source>Nenhum animal recebido.</source>
        <translation>No animals received.</translation>
    </message>
    <message>
        <source>Espécie %1.</source>
        <translation>Species %1.</translation>
    </message>
    <message>
        <source>%1 sem finalidade.</source>
        <translation>%1 without a purpose.</translation>
    </message>
    <message>
        <source>%1: finalidade %2, não abate.</source>
        <translation>%1: purpose %2, not slaughter.</translation>
    </message>
    <message>
        <source>Finalidade abate.</source>
        <translation>Purpose slaughter.</translation>
    </message>
    <message>
        <source>O código do estabelecimento da empresa não está configurado.</source>
        <translation>The company&apos;s establishment code is not set.</translation>
    </message>
    <message>
        <source>%1 sem destino.</source>
        <translation>%1 without a destination.</translation>
    </message>
    <message>
        <source>%1: destino %2, o estabelecimento é %3.</source>
        <translation>%1: destination %2, the establishment is %3.</translation>
    </message>
    <message>
        <source>Destino %1.</source>
        <translation>Destination %1.</translation>
    </message>
    <message>
        <source>Chegada não informada.</source>
        <translation>Arrival not given.</translation>
    </message>
    <message>
        <source>Nenhum recebimento.</source>
        <translation>No receipts.</translation>
    </message>
    <message>
        <source>%1 sem validade.</source>
        <translation>%1 without a validity.</translation>
    </message>
    <message>
        <source>%1 emitida em %2, depois da chegada (%3).</source>
        <translation>%1 issued on %2, after the arrival (%3).</translation>
    </message>
    <message>
        <source>%1 válida até %2, antes da chegada (%3).</source>
        <translation>%1 valid until %2, before the arrival (%3).</translation>
    </message>
    <message>
        <source>Válida na chegada.</source>
        <translation>Valid at arrival.</translation>
    </message>
    <message>
        <source>%1 sem origem.</source>
        <translation>%1 without an origin.</translation>
    </message>
    <message>
        <source>Recebimento sem propriedade rural.</source>
        <translation>Receipt without a rural property.</translation>
    </message>
    <message>
        <source>A propriedade %1 não tem código de exploração; a GTA indica %2.</source>
        <translation>Property %1 has no holding code; the GTA names %2.</translation>
    </message>
    <message>
        <source>Origem %1; a exploração da propriedade %2 é %3.</source>
        <translation>Origin %1; the holding of property %2 is %3.</translation>
    </message>
    <message>
        <source>Origem confere com a propriedade.</source>
        <translation>The origin matches the property.</translation>
    </message>
    <message>
        <source>%1 machos recebidos, %2 na GTA</source>
        <translation>%1 males received, %2 on the GTA</translation>
    </message>
    <message>
        <source>%1 fêmeas recebidas, %2 na GTA</source>
        <translation>%1 females received, %2 on the GTA</translation>
    </message>
    <message>
        <source>%1 machos e %2 fêmeas cobertos pela GTA.</source>
        <translation>%1 males and %2 females covered by the GTA.</translation>
    </message>
    <message>
        <source>GTA eletrônica ou confirmada.</source>
        <translation>Electronic or confirmed GTA.</translation>
    </message>
    <message>
        <source>%1: autenticidade a confirmar.</source>
        <translation>%1: authenticity to confirm.</translation>
    </message>
    <message>
        <source>Recebimento sem GTA.</source>
        <translation>Receipt without a GTA.</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Finalidade</source>
        <translation>Purpose</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Cabeças por sexo</source>
        <translation>Head by sex</translation>
    </message>
    <message>
        <source>Autenticidade</source>
        <translation>Authenticity</translation>
    </message>
    <message>
        <source>confere</source>
        <translation>matches</translation>
    </message>
    <message>
        <source>não confere</source>
        <translation>does not match</translation>
    </message>
    <message>
        <source>a confirmar</source>
        <translation>to confirm</translation>
    </message>
    <message>
        <source>Recebimento %1</source>
        <translation>Receipt %1</translation>
    </message>
    <message>
        <source>Ordem %1</source>
        <translation>Order %1</translation>
    </message>
</context>
<context>
    <name>CodigoTicket</name>
    <message>
        <source>Verificação: %1</source>
        <translation>Verification: %1</translation>
    </message>
</context>
<context>
    <name>EvidenciaPesagem</name>
    <message>
        <source>O peso digitado não foi autorizado: digite-o de novo e informe o motivo e a autorização.</source>
        <translation>The typed weight was not authorised: type it again and give the reason and the authorisation.</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>O texto para %1 tem %2 caracteres; o campo aceita até %3.</source>
        <translation>The text for %1 has %2 characters; the field takes at most %3.</translation>
    </message>
    <message>
        <source>O valor %1 não cabe em %2 (%3 %4).</source>
        <translation>The value %1 does not fit in %2 (%3 %4).</translation>
    </message>
    <message>
        <source>máximo</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>mínimo</source>
        <translation>minimum</translation>
    </message>
</context>
<context>
    <name>ItensRecebimento</name>
    <message>
        <source>A espécie informada no recebimento não foi negociada na Ordem de Compra.</source>
        <translation>The species given in the receiving was not negotiated in the Purchase Order.</translation>
    </message>
    <message>
        <source>Ordem de Compra: </source>
        <translation>Purchase Order: </translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Será necessário incluir esta espécie na Ordem de Compra para que o Recebimento seja efetuado!</source>
        <translation>This species must be added to the Purchase Order for the Receiving to be carried out!</translation>
    </message>
    <message>
        <source>Deseja continuar ?</source>
        <translation>Do you want to continue ?</translation>
    </message>
</context>
<context>
    <name>LeituraBalanca</name>
    <message>
        <source>Sem leitura estável: o peso capturado é 0</source>
        <translation>No steady reading: the weight captured is 0</translation>
    </message>
    <message>
        <source>Balança conectada: lendo</source>
        <translation>Scale connected: reading</translation>
    </message>
    <message>
        <source>Balança conectada: sem leituras recentes</source>
        <translation>Scale connected: no recent readings</translation>
    </message>
    <message>
        <source>Balança desconectada: tentando reconectar</source>
        <translation>Scale disconnected: trying to reconnect</translation>
    </message>
    <message>
        <source>Balança desconectada</source>
        <translation>Scale disconnected</translation>
    </message>
</context>
<context>
    <name>LeiturasPesagem</name>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Texto</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Estação</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
</context>
<context>
    <name>Mensagens</name>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>OrdemRecebimento</name>
    <message>
        <source>O acerto desta ordem de compra foi fechado em outra estação. A tela será atualizada.</source>
        <translation>The settlement of this purchase order was closed at another workstation. The screen will be refreshed.</translation>
    </message>
    <message>
        <source>O recebimento desta ordem de compra foi fechado em outra estação. A tela será atualizada.</source>
        <translation>The receiving of this purchase order was closed at another workstation. The screen will be refreshed.</translation>
    </message>
    <message>
        <source>O lote de abate desta ordem de compra foi fechado em outra estação. A tela será atualizada.</source>
        <translation>The slaughter lot of this purchase order was closed at another workstation. The screen will be refreshed.</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Atenção! Distância &quot;KM&quot; não informada no Cadastro de Propriedade Rural! Por favor, verifique.</source>
        <translation>Attention! &quot;KM&quot; distance not provided in the Rural Property Register! Please check.</translation>
    </message>
    <message>
        <source>Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Cattle Farmer is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>A Propriedade Rural não é do Pecuarista Informado!</source>
        <translation>The Rural Property does not belong to the given Cattle Farmer!</translation>
    </message>
    <message>
        <source>Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Carrier is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Driver is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Flag de Fornecedor diferente da OC foi marcada! O Pecuarista não pode ser o mesmo informado na OC!</source>
        <translation>The flag for a Supplier different from the PO was checked! The Cattle Farmer cannot be the same as the one given in the PO!</translation>
    </message>
    <message>
        <source>Atenção! Propriedade Rural Bloqueada!</source>
        <translation>Attention! Rural Property Blocked!</translation>
    </message>
    <message>
        <source>Motivo: </source>
        <translation>Reason: </translation>
    </message>
    <message>
        <source>Operação não permitida! A propriedade rural informada é diferente do cadastro da ordem de compra!</source>
        <translation>Operation not allowed! The given rural property differs from the one registered in the purchase order!</translation>
    </message>
    <message>
        <source>Operação não permitida! O pecuarista informado é diferente do cadastro da ordem de compra!</source>
        <translation>Operation not allowed! The given cattle farmer differs from the one registered in the purchase order!</translation>
    </message>
    <message>
        <source>Atenção! Placa ou UF Placa do Veículo não informados</source>
        <translation>Attention! Vehicle License Plate or Plate State not provided</translation>
    </message>
    <message>
        <source>Atenção! Veículo não Localizado com a Placa Informada: </source>
        <translation>Attention! Vehicle not Found with the Given License Plate: </translation>
    </message>
    <message>
        <source>Atenção! Veículo não Possui Carimbo Recepção Informado! Verifique o Veículo: </source>
        <translation>Attention! Vehicle has no Receiving Stamp Provided! Check the Vehicle: </translation>
    </message>
    <message>
        <source>Atenção! Motorista não Informado!</source>
        <translation>Attention! Driver not Provided!</translation>
    </message>
    <message>
        <source>Atenção! Veículo encontra-se Inativo no sistema. Verifique!</source>
        <translation>Attention! Vehicle is Inactive in the system. Please check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Emissão Inválida, Verifique!</source>
        <translation>Operation not allowed! Invalid Issue Date, Please check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Embarque Inválida, Verifique!</source>
        <translation>Operation not allowed! Invalid Loading Date, Please check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Chegada Inválida, Verifique!</source>
        <translation>Operation not allowed! Invalid Arrival Date, Please check!</translation>
    </message>
    <message>
        <source>Atenção! Operação não Permitida, esta nota de produtor esta referenciada em uma nota de suprimentos. Nota Entrada: </source>
        <translation>Attention! Operation not Allowed, this producer invoice is referenced in a supplies invoice. Inbound Invoice: </translation>
    </message>
    <message>
        <source> | Série: </source>
        <translation> | Series: </translation>
    </message>
    <message>
        <source> | Empresa: </source>
        <translation> | Company: </translation>
    </message>
    <message>
        <source> | Data Entrada: </source>
        <translation> | Entry Date: </translation>
    </message>
    <message>
        <source>. Para continuar com a operação, exclua o vinculo pelo programa de Notas de Entrada. </source>
        <translation>. To continue with the operation, remove the link using the Inbound Invoices program. </translation>
    </message>
    <message>
        <source>Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração.</source>
        <translation>Attention! The Receiving cannot be reopened because it originated from the Integration API.</translation>
    </message>
</context>
<context>
    <name>PainelGta</name>
    <message>
        <source>Conferência da GTA</source>
        <translation>GTA check</translation>
    </message>
    <message>
        <source>Confirmar</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Confirma a origem e a autenticidade da GTA em papel da linha escolhida</source>
        <translation>Confirms the origin and the authenticity of the paper GTA of the chosen line</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>o código de exploração %1 para a propriedade %2</source>
        <translation>holding code %1 for property %2</translation>
    </message>
    <message numerus="yes">
        <source>a autenticidade de %n GTA(s) em papel</source>
        <translation>
            <numerusform>the authenticity of %n paper GTA</numerusform>
            <numerusform>the authenticity of %n paper GTAs</numerusform>
        </translation>
    </message>
    <message>
        <source>Confirma %1?</source>
        <translation>Confirm %1?</translation>
    </message>
    <message>
        <source> e </source>
        <translation> and </translation>
    </message>
</context>
<context>
    <name>QSQLiteResult</name>
    <message>
        <source>Unable to fetch row</source>
        <translation>Unable to fetch row</translation>
    </message>
</context>
<context>
    <name>RetornoZero</name>
    <message>
        <source>A balança não voltou a zero desde a última pesagem. Retire o veículo e aguarde o peso estável em zero antes de pesar o próximo.</source>
        <translation>The scale has not returned to zero since the last weighing. Remove the vehicle and wait for a stable zero before weighing the next one.</translation>
    </message>
</context>
<context>
    <name>Rotinas</name>
    <message>
        <source>Chave de Acesso deve possuir 44 dígitos</source>
        <translation>The Access Key must have 44 digits</translation>
    </message>
    <message>
        <source>Chave de Acesso Inválida!</source>
        <translation>Invalid Access Key!</translation>
    </message>
    <message>
        <source>   Estado inválido</source>
        <translation>   Invalid state</translation>
    </message>
    <message>
        <source>   Mês Inválido</source>
        <translation>   Invalid month</translation>
    </message>
    <message>
        <source>   Ano Inválido</source>
        <translation>   Invalid year</translation>
    </message>
    <message>
        <source>   CNPJ/CPF inválido</source>
        <translation>   Invalid CNPJ/CPF</translation>
    </message>
    <message>
        <source>   Modelo inválido</source>
        <translation>   Invalid model</translation>
    </message>
    <message>
        <source>   Série inválida</source>
        <translation>   Invalid series</translation>
    </message>
    <message>
        <source>   Número inválido</source>
        <translation>   Invalid number</translation>
    </message>
    <message>
        <source>Divergencia entre Chave de Acesso e Informação Digitada na Nota: </source>
        <translation>Mismatch between the Access Key and the data typed on the Invoice: </translation>
    </message>
    <message>
        <source>Por Favor Corrija a Informação e Tente Novamente!</source>
        <translation>Please correct the data and try again!</translation>
    </message>
    <message>
        <source>Recurso (%1) não lozalizado no Console de Integração. Por favor verifique.</source>
        <translation>Resource (%1) not found in the Integration Console. Please check.</translation>
    </message>
</context>
<context>
    <name>TConfiguracaoPorta</name>
    <message>
        <source>Configuração da Porta Serial</source>
        <translation>Serial Port Setup</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Bits por segundo</source>
        <translation>Bits per second</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Flow control</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Hardware (RTS/CTS)</source>
        <translation>Hardware (RTS/CTS)</translation>
    </message>
    <message>
        <source>Software (XON/XOFF)</source>
        <translation>Software (XON/XOFF)</translation>
    </message>
</context>
<context>
    <name>TDBControl</name>
    <message>
        <source>O valor informado para %1 é maior que o permitido (máximo %2).</source>
        <translation>The value given for %1 is greater than allowed (maximum %2).</translation>
    </message>
    <message>
        <source>O valor informado para %1 é menor que o permitido (mínimo %2).</source>
        <translation>The value given for %1 is less than allowed (minimum %2).</translation>
    </message>
    <message>
        <source>O texto informado para %1 é maior que o permitido (máximo %2 caracteres).</source>
        <translation>The text given for %1 is longer than allowed (maximum %2 characters).</translation>
    </message>
    <message>
        <source>O valor informado para %1 não é um número válido.</source>
        <translation>The value given for %1 is not a valid number.</translation>
    </message>
    <message>
        <source>O valor informado para %1 não é um número inteiro válido.</source>
        <translation>The value given for %1 is not a valid whole number.</translation>
    </message>
    <message>
        <source>O valor informado para %1 não é uma data válida.</source>
        <translation>The value given for %1 is not a valid date.</translation>
    </message>
    <message>
        <source>O texto informado para %1 contém caracteres de controle, que não podem ser gravados.</source>
        <translation>The text given for %1 contains control characters, which cannot be saved.</translation>
    </message>
</context>
<context>
    <name>TDireitos</name>
    <message>
        <source>Usuário sem permissão para incluir registros.</source>
        <translation>User not allowed to insert records.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para alterar registros.</source>
        <translation>User not allowed to edit records.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para excluir registros.</source>
        <translation>User not allowed to delete records.</translation>
    </message>
</context>
<context>
    <name>TErroSingleForm</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TF_AbaPesagemRecebimento</name>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Ler o peso bruto</source>
        <translation>Read the gross weight</translation>
    </message>
    <message>
        <source>Peso &amp;Bruto</source>
        <translation>&amp;Gross Weight</translation>
    </message>
    <message>
        <source>Data Peso Bruto</source>
        <translation>Gross Weight Date</translation>
    </message>
    <message>
        <source>Ler a tara</source>
        <translation>Read the tare</translation>
    </message>
    <message>
        <source>&amp;Tara</source>
        <translation>&amp;Tare</translation>
    </message>
    <message>
        <source>Data Tara</source>
        <translation>Tare Date</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Balanceiro</source>
        <translation>Weigher</translation>
    </message>
    <message>
        <source> Pesagem</source>
        <translation> Weighing</translation>
    </message>
    <message>
        <source>Imprimir Ticket da Pesagem</source>
        <translation>Print Weighing Ticket</translation>
    </message>
    <message>
        <source>Ticket</source>
        <translation>Ticket</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Leituras</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em Parâmetros da Produção!</source>
        <translation>Attention! Scale not configured, check the Station Settings in Production Parameters!</translation>
    </message>
    <message>
        <source>Preencha a data do Peso Bruto!</source>
        <translation>Fill in the Gross Weight date!</translation>
    </message>
    <message>
        <source>Preencha a data do Tara!</source>
        <translation>Fill in the Tare date!</translation>
    </message>
</context>
<context>
    <name>TF_ConferenciaEvidencia</name>
    <message>
        <source>Leitura</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>Pesagem:</source>
        <translation>Weighing:</translation>
    </message>
    <message>
        <source>Tipo:</source>
        <translation>Kind:</translation>
    </message>
    <message>
        <source>Peso:</source>
        <translation>Weight:</translation>
    </message>
    <message>
        <source>Origem:</source>
        <translation>Source:</translation>
    </message>
    <message>
        <source>Data e hora:</source>
        <translation>Date and time:</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Estação:</source>
        <translation>Workstation:</translation>
    </message>
    <message>
        <source>Motivo da digitação:</source>
        <translation>Reason for typing:</translation>
    </message>
    <message>
        <source>Autorizado por:</source>
        <translation>Authorised by:</translation>
    </message>
    <message>
        <source>Código do ticket:</source>
        <translation>Ticket code:</translation>
    </message>
    <message>
        <source>Texto da balança:</source>
        <translation>Scale text:</translation>
    </message>
    <message>
        <source>Leituras da pesagem</source>
        <translation>Readings of the weighing</translation>
    </message>
    <message>
        <source>Cadeia de evidências</source>
        <translation>Evidence chain</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Evidência da Pesagem</source>
        <translation>Weighing Evidence</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Estação</source>
        <translation>Workstation</translation>
    </message>
    <message>
        <source>Código do ticket</source>
        <translation>Ticket code</translation>
    </message>
    <message>
        <source>Peso bruto</source>
        <translation>Gross weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Pesagem de animais</source>
        <translation>Animal weighing</translation>
    </message>
    <message>
        <source>Pesagem alterada</source>
        <translation>Weighing changed</translation>
    </message>
    <message>
        <source>Estorno</source>
        <translation>Reversal</translation>
    </message>
    <message>
        <source>Balança (leitura estável)</source>
        <translation>Scale (stable reading)</translation>
    </message>
    <message>
        <source>Arquivo da balança</source>
        <translation>Scale file</translation>
    </message>
    <message>
        <source>Pesagem geral</source>
        <translation>General weighing</translation>
    </message>
    <message>
        <source>Digitado</source>
        <translation>Typed</translation>
    </message>
    <message>
        <source>Sem leitura da balança</source>
        <translation>No scale reading</translation>
    </message>
    <message>
        <source>Tara armazenada do veículo</source>
        <translation>Vehicle&apos;s stored tare</translation>
    </message>
    <message>
        <source>(sem código)</source>
        <translation>(no code)</translation>
    </message>
    <message>
        <source>A leitura %1 não existe mais (removida?): o registro NÃO se mantém.</source>
        <translation>Reading %1 no longer exists (removed?): the record does NOT hold.</translation>
    </message>
    <message>
        <source>Pesagem de caminhão %1</source>
        <translation>Truck weighing %1</translation>
    </message>
    <message>
        <source>Pesagem de animais %1</source>
        <translation>Animal weighing %1</translation>
    </message>
    <message>
        <source>%1 kg</source>
        <translation>%1 kg</translation>
    </message>
    <message>
        <source>Esta leitura não tem código: nenhuma cadeia a garante (gravada sem o registro encadeado e não selada).</source>
        <translation>This reading has no code: no chain vouches for it (written without the chained record and not sealed).</translation>
    </message>
    <message>
        <source>Cadeia da estação %1 de %2: não iniciada para esta leitura.</source>
        <translation>Chain of workstation %1 on %2: not started for this reading.</translation>
    </message>
    <message>
        <source>A cadeia não pôde ser conferida: %1</source>
        <translation>The chain could not be checked: %1</translation>
    </message>
    <message>
        <source>Cadeia da estação %1 de %2: não conferida.</source>
        <translation>Chain of workstation %1 on %2: not checked.</translation>
    </message>
    <message>
        <source>%1 %2: %3</source>
        <translation>%1 %2: %3</translation>
    </message>
    <message>
        <source>Cadeia da estação %1 de %2 (%3 linhas): %4</source>
        <translation>Chain of workstation %1 on %2 (%3 rows): %4</translation>
    </message>
    <message>
        <source>se mantém</source>
        <translation>holds</translation>
    </message>
    <message>
        <source>NÃO se mantém</source>
        <translation>does NOT hold</translation>
    </message>
    <message>
        <source>O registro se mantém: ninguém sem a chave da planta o alterou desde que foi gravado.</source>
        <translation>The record holds: nobody without the plant&apos;s key has changed it since it was written.</translation>
    </message>
    <message>
        <source>O registro NÃO se mantém: foi alterado, inserido ou removido sem a chave da planta (veja as falhas abaixo).</source>
        <translation>The record does NOT hold: it was changed, inserted or removed without the plant&apos;s key (see the faults below).</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show the details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query chart</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>TF_DescansoCurrais</name>
    <message>
        <source>&amp;Atualizar</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Descanso dos Currais</source>
        <translation>Pen Rest</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Curral</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>Chegada</source>
        <translation>Arrival</translation>
    </message>
    <message>
        <source>Descansado</source>
        <translation>Rested</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Falta</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Liberado em</source>
        <translation>Ready at</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Em descanso</source>
        <translation>Resting</translation>
    </message>
    <message>
        <source>Liberado</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Acima do máximo</source>
        <translation>Over the maximum</translation>
    </message>
    <message>
        <source>Sem chegada</source>
        <translation>No arrival</translation>
    </message>
    <message>
        <source>%1 h (viagem curta)</source>
        <translation>%1 h (short travel)</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>Descanso mínimo: %1 h; máximo: %2. Atualizado em %3.</source>
        <translation>Minimum rest: %1 h; maximum: %2. Updated at %3.</translation>
    </message>
    <message>
        <source>sem máximo</source>
        <translation>no maximum</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Report </translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Delete this record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>The data has changed. Save the record?</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>Listagem </source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Changes the current record</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>F&amp;ilter</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Prints the checking report</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Data Inválida!
<byte value="xd"/>Formato válido : DD/MM/AAAA</source>
        <translation>Invalid Date!
<byte value="xd"/>Valid format: DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the Selection Criteria!</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_IntegracoesRecebimento</name>
    <message>
        <source>Integrações</source>
        <translation>Integrations</translation>
    </message>
    <message>
        <source>Data/Hora</source>
        <translation>Date/Time</translation>
    </message>
    <message>
        <source>Integração</source>
        <translation>Integration</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Linha de produção não encontrada.</source>
        <translation>Production line not found.</translation>
    </message>
    <message>
        <source>Linha %1: não utiliza a API de integração.</source>
        <translation>Line %1: does not use the integration API.</translation>
    </message>
    <message>
        <source>Linha %1: API de integração em modo offline (contingência).</source>
        <translation>Line %1: integration API in offline mode (contingency).</translation>
    </message>
    <message>
        <source>Linha %1: API de integração em modo online.</source>
        <translation>Line %1: integration API in online mode.</translation>
    </message>
    <message>
        <source>Nenhum período de contingência aberto.</source>
        <translation>No contingency period open.</translation>
    </message>
    <message>
        <source>Período de contingência aberto: %1, com %2 operação(ões) aguardando envio.</source>
        <translation>Contingency period open: %1, with %2 operation(s) awaiting submission.</translation>
    </message>
</context>
<context>
    <name>TF_Listagem5</name>
    <message>
        <source> TALMO - Sistemas Corporativos</source>
        <translation> TALMO - Corporate Systems</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>TF_LoginOrdemCompra</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Enter the User name and Password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>User and password do not match !</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message numerus="yes">
        <source>Muitas tentativas sem sucesso. Aguarde %n segundo(s) e tente de novo.</source>
        <translation>
            <numerusform>Too many failed attempts. Wait %n second and try again.</numerusform>
            <numerusform>Too many failed attempts. Wait %n seconds and try again.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TF_MotivoViagem</name>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>C&amp;ancelar</source>
        <translation>C&amp;ancel</translation>
    </message>
    <message>
        <source>Informe o motivo do tempo de viagem acima de %1 horas!</source>
        <translation>Give the reason for a travel time over %1 hours!</translation>
    </message>
    <message>
        <source>Distância da propriedade</source>
        <translation>Distance of the property</translation>
    </message>
    <message>
        <source>Condições da estrada</source>
        <translation>Road conditions</translation>
    </message>
    <message>
        <source>Parada para descanso dos animais</source>
        <translation>Stop to rest the animals</translation>
    </message>
    <message>
        <source>Problema no veículo</source>
        <translation>Vehicle problem</translation>
    </message>
    <message>
        <source>Fiscalização na estrada</source>
        <translation>Roadside inspection</translation>
    </message>
    <message>
        <source>Outro</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Tempo de Viagem</source>
        <translation>Travel Time</translation>
    </message>
    <message>
        <source>A viagem levou %1 horas, acima do limite de %2 horas. Informe o motivo:</source>
        <translation>The travel took %1 hours, over the limit of %2 hours. Give the reason:</translation>
    </message>
</context>
<context>
    <name>TF_OrdemCompraDetalheNFP</name>
    <message>
        <source> Número</source>
        <translation> Number</translation>
    </message>
    <message>
        <source>Modelo Documento Fiscal</source>
        <translation>Fiscal Document Model</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation>Access Key</translation>
    </message>
    <message>
        <source>Nº Timbrado</source>
        <translation>Stamped Form No.</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Expiry Date</translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation>Payment Method</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Cattle Farmer</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Rural Property</translation>
    </message>
    <message>
        <source>Natureza Operação</source>
        <translation>Nature of Operation</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Issue Date</translation>
    </message>
    <message>
        <source>Data Entrada</source>
        <translation>Entry Date</translation>
    </message>
    <message>
        <source>Série / Sub-Série</source>
        <translation>Series / Sub-Series</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Amount</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation>ICMS Amount</translation>
    </message>
    <message>
        <source>Base Cálculo ICMS</source>
        <translation>ICMS Tax Base</translation>
    </message>
    <message>
        <source>Valor ICMS Frete</source>
        <translation>Freight ICMS Amount</translation>
    </message>
    <message>
        <source>&amp;Gerar Itens </source>
        <translation>&amp;Generate Items </translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Inclui Itens na NFP</source>
        <translation>Adds Items to the NFP</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Altera Itens na NFP</source>
        <translation>Changes Items in the NFP</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Exclui Itens na NFP</source>
        <translation>Deletes Items from the NFP</translation>
    </message>
    <message>
        <source>Atestados Sanitários</source>
        <translation>Health Certificates</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Grava</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Notas Fiscais dos Produtores</source>
        <translation>Producer Invoices</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>Base Cálculo</source>
        <translation>Tax Base</translation>
    </message>
    <message>
        <source>Natureza Operação Fora do Estado não esta parametrizada! Verifique em parâmetros Compra Gado Aba &quot;Faturamento&quot; - &quot;Natureza da Operação / Categoria&quot; - &quot;Faturamento Entrada&quot; - &quot;Natureza Operação&quot;.</source>
        <translation>Out-of-State Nature of Operation is not configured! Check the Cattle Purchase parameters, tab &quot;Billing&quot; - &quot;Nature of Operation / Category&quot; - &quot;Inbound Billing&quot; - &quot;Nature of Operation&quot;.</translation>
    </message>
    <message>
        <source>Natureza Operação Dentro do Estado não parametrizada! Verifique em parâmetros Compra Gado Aba &quot;Faturamento&quot; - &quot;Natureza da Operação / Categoria&quot; - &quot;Faturamento Entrada&quot; - &quot;Natureza Operação&quot;.</source>
        <translation>In-State Nature of Operation is not configured! Check the Cattle Purchase parameters, tab &quot;Billing&quot; - &quot;Nature of Operation / Category&quot; - &quot;Inbound Billing&quot; - &quot;Nature of Operation&quot;.</translation>
    </message>
    <message>
        <source>Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Cattle Farmer is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>O Código selecionado não é um pecuarista válido! </source>
        <translation>The selected Code is not a valid cattle farmer! </translation>
    </message>
    <message>
        <source>Não existe Propriedade Rural cadastrada para o Pecuarista! </source>
        <translation>There is no Rural Property registered for the Cattle Farmer! </translation>
    </message>
    <message>
        <source>Número Timbrado inválido ou não cadastrado! Por favor, verifique!</source>
        <translation>Invalid or unregistered Stamped Form Number! Please check!</translation>
    </message>
    <message>
        <source>Propriedade Rural inválida para o Pecuarista informado ! </source>
        <translation>Invalid Rural Property for the given Cattle Farmer ! </translation>
    </message>
    <message>
        <source>O modelo do documento fiscal deve ser informado ! </source>
        <translation>The fiscal document model must be provided ! </translation>
    </message>
    <message>
        <source>O número do documento fiscal deve ser informado ! </source>
        <translation>The fiscal document number must be provided ! </translation>
    </message>
    <message>
        <source>O valor do documento fiscal deve ser informado ! </source>
        <translation>The fiscal document amount must be provided ! </translation>
    </message>
    <message>
        <source>Grupo de ICMS não cadastrado para Natureza Operação %1 e região da propriedade rural! Verifique o cadastro de Grupo de ICMS. </source>
        <translation>ICMS Group not registered for Nature of Operation %1 and the rural property&apos;s region! Check the ICMS Group register. </translation>
    </message>
    <message>
        <source>A chave de acesso deve ser informada quando espécie for NFe! </source>
        <translation>The access key must be provided when the type is NFe! </translation>
    </message>
    <message>
        <source>O CNPJ %1 informado na chave de acesso diverge do CNPJ/CPF cadastrado na Propriedade rural ou Entidade %2 !</source>
        <translation>The CNPJ %1 given in the access key differs from the CNPJ/CPF registered for the Rural Property or Entity %2 !</translation>
    </message>
    <message>
        <source>O Número do Timbrado não foi informado! Por favor, verifique!</source>
        <translation>The Stamped Form Number was not provided! Please check!</translation>
    </message>
    <message>
        <source>A Data de Emissão da Nota (%1) é Maior que a Data de Validade (%2) do Número do Timbrado! Por favor, verifique!</source>
        <translation>The Invoice Issue Date (%1) is later than the Expiry Date (%2) of the Stamped Form Number! Please check!</translation>
    </message>
    <message>
        <source>Não é possível excluir esta nota pois existem itens informados na mesma! Por favor, exclua-os e tente novamente!</source>
        <translation>This invoice cannot be deleted because it has items entered! Please delete them and try again!</translation>
    </message>
    <message>
        <source>O Total dos Itens (R$ %1) não confere com o Valor Total da Nota (R$ %2)! </source>
        <translation>The Items Total (R$ %1) does not match the Invoice Total Amount (R$ %2)! </translation>
    </message>
    <message>
        <source>GTA</source>
        <translation>GTA</translation>
    </message>
</context>
<context>
    <name>TF_OrdemCompraDetalheNFPItem</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Amount</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Base Cálculo ICMS</source>
        <translation>ICMS Tax Base</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation>ICMS Amount</translation>
    </message>
    <message>
        <source>Itens das Notas Fiscais dos Produtores</source>
        <translation>Producer Invoice Items</translation>
    </message>
    <message>
        <source>Pesquisa Código dos Produtos</source>
        <translation>Product Code Search</translation>
    </message>
    <message>
        <source>Atenção! Esta espécie %1 está inativado no sistema!</source>
        <translation>Attention! This species %1 is inactive in the system!</translation>
    </message>
</context>
<context>
    <name>TF_PesoDigitado</name>
    <message>
        <source>Peso digitado: informe o motivo. Em seguida outro usuário autoriza.</source>
        <translation>Typed weight: give the reason. Another user then authorises it.</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>C&amp;ancelar</source>
        <translation>C&amp;ancel</translation>
    </message>
    <message>
        <source>O peso digitado precisa ser autorizado por outro usuário!</source>
        <translation>The typed weight must be authorised by another user!</translation>
    </message>
    <message>
        <source>Balança com defeito</source>
        <translation>Faulty scale</translation>
    </message>
    <message>
        <source>Sem comunicação com a balança</source>
        <translation>No communication with the scale</translation>
    </message>
    <message>
        <source>Leitura instável</source>
        <translation>Unstable reading</translation>
    </message>
    <message>
        <source>Correção de pesagem</source>
        <translation>Weighing correction</translation>
    </message>
    <message>
        <source>Outro</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Peso Digitado</source>
        <translation>Typed Weight</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Informe o motivo do peso digitado!</source>
        <translation>Give the reason for the typed weight!</translation>
    </message>
    <message>
        <source>Descreva o motivo do peso digitado!</source>
        <translation>Describe the reason for the typed weight!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ending with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source> a </source>
        <extracomment>Between the first and the last day of the accounting period.</extracomment>
        <translation> to </translation>
    </message>
    <message>
        <source>Empresa: %1</source>
        <translation>Company: %1</translation>
    </message>
    <message>
        <source>Período: %1</source>
        <translation>Period: %1</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoConferenciaDocumentacao</name>
    <message>
        <source>ID Ordem Compra</source>
        <translation>Purchase Order ID</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Cartão de Assinatura</source>
        <translation>Signature Card</translation>
    </message>
    <message>
        <source>Conferido por</source>
        <translation>Checked by</translation>
    </message>
    <message>
        <source>Data Conferência</source>
        <translation>Check Date</translation>
    </message>
    <message>
        <source>Responsável Legal</source>
        <translation>Legal Representative</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <source>Recusar Documentação</source>
        <translation>Reject Documentation</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>C&amp;ancelar</source>
        <translation>C&amp;ancel</translation>
    </message>
    <message>
        <source>Conferência Cartão de Assinatura x Documentação Recebida</source>
        <translation>Signature Card x Received Documentation Check</translation>
    </message>
    <message>
        <source>&amp;Visualizar Cartão de Assinatura</source>
        <translation>&amp;View Signature Card</translation>
    </message>
    <message>
        <source>O fornecedor %1 não possui Cartão de Assinatura Vigente! Verifique o Cadastro de Entidades - Pecuarista!</source>
        <translation>Supplier %1 does not have a valid Signature Card! Check the Entity Register - Cattle Farmer!</translation>
    </message>
    <message>
        <source>Informe o Nome do Responsável Legal!</source>
        <translation>Enter the Legal Representative&apos;s Name!</translation>
    </message>
    <message>
        <source>Informe o CPF do Responsável Legal!</source>
        <translation>Enter the Legal Representative&apos;s CPF!</translation>
    </message>
    <message>
        <source>CPF inválido !</source>
        <translation>Invalid CPF !</translation>
    </message>
    <message>
        <source>Informe o motivo da recusa!</source>
        <translation>Enter the reason for rejection!</translation>
    </message>
    <message>
        <source>Cartão de Assinatura não anexado! Verifique.</source>
        <translation>Signature Card not attached! Please check.</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGado</name>
    <message>
        <source>Recebimento do Gado</source>
        <translation>Cattle Receiving</translation>
    </message>
    <message>
        <source>&amp;Detalhe</source>
        <translation>&amp;Detail</translation>
    </message>
    <message>
        <source>Linha Produção</source>
        <translation>Production Line</translation>
    </message>
    <message>
        <source>Data do Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>A Receber</source>
        <translation>To Receive</translation>
    </message>
    <message>
        <source>Recebidas</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Machos</source>
        <translation>Males</translation>
    </message>
    <message>
        <source>Fêmeas</source>
        <translation>Females</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Grand Total</translation>
    </message>
    <message>
        <source>Ordens de Compra Recebidas</source>
        <translation>Received Purchase Orders</translation>
    </message>
    <message>
        <source>Ordens de Compra não Recebidas</source>
        <translation>Purchase Orders not Received</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Purchase Order</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Livestock Adviser</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Cattle Farmer</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Qtde Receber</source>
        <translation>Qty to Receive</translation>
    </message>
    <message>
        <source>Qtde Recebida</source>
        <translation>Qty Received</translation>
    </message>
    <message>
        <source>Seq Abate</source>
        <translation>Slaughter Seq</translation>
    </message>
    <message>
        <source>Data inválida!</source>
        <translation>Invalid date!</translation>
    </message>
    <message>
        <source>Operação não permitida! O sistema está configurado para utilizar lotes reservados por pecuarista e para isso é preciso utilizar o novo cadastro de Recebimentos de Animais!</source>
        <translation>Operation not allowed! The system is set up to use lots reserved per cattle farmer, which requires the new Animal Receiving register!</translation>
    </message>
    <message>
        <source>Atenção! Para utilizar esta tela é necessario que o parametro &quot;Utiliza Ordem Recebimento&quot; nas Configurações do Sistema seja igual a zero&quot;!</source>
        <translation>Attention! To use this screen the &quot;Utiliza Ordem Recebimento&quot; parameter in the System Settings must be zero!</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server date/time is very different from this computer&apos;s.</translation>
    </message>
    <message>
        <source>Descanso dos Currais</source>
        <translation>Pen Rest</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGadoDetalhe</name>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Livestock Adviser</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Cattle Farmer</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Rural Property</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>KM Asfalto</source>
        <translation>Paved KM</translation>
    </message>
    <message>
        <source>KM Terra</source>
        <translation>Dirt Road KM</translation>
    </message>
    <message>
        <source>KM Total</source>
        <translation>Total KM</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Opening</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Approval</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>Machos</source>
        <translation>Males</translation>
    </message>
    <message>
        <source>Fêmeas</source>
        <translation>Females</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Pedidas</source>
        <translation>Ordered</translation>
    </message>
    <message>
        <source>Recebidas</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Notas Fiscais</source>
        <translation>Invoices</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>&amp;Incluir</source>
        <translation>&amp;Insert</translation>
    </message>
    <message>
        <source>&amp;Alterar</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Excluir</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Imprimir &amp;Ticket</source>
        <translation>Print &amp;Ticket</translation>
    </message>
    <message>
        <source>Recebimento</source>
        <translation>Receiving</translation>
    </message>
    <message>
        <source>Incluir Recebimento</source>
        <translation>Insert Receiving</translation>
    </message>
    <message>
        <source>Alterar Recebimento</source>
        <translation>Edit Receiving</translation>
    </message>
    <message>
        <source>Excluir Recebimento</source>
        <translation>Delete Receiving</translation>
    </message>
    <message>
        <source>Total do Gado</source>
        <translation>Cattle Total</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Total Weight</translation>
    </message>
    <message>
        <source>Média(Peso)</source>
        <translation>Average (Weight)</translation>
    </message>
    <message>
        <source>Incluir Nota Fiscal</source>
        <translation>Insert Invoice</translation>
    </message>
    <message>
        <source>Alterar Nota Fiscal</source>
        <translation>Edit Invoice</translation>
    </message>
    <message>
        <source>Excluir Nota Fiscal</source>
        <translation>Delete Invoice</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Amount</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>&amp;Reabrir</source>
        <translation>&amp;Reopen</translation>
    </message>
    <message>
        <source>Fechar Recebimento Gado</source>
        <translation>Close Cattle Receiving</translation>
    </message>
    <message>
        <source>Reabrir Recebimento Gado</source>
        <translation>Reopen Cattle Receiving</translation>
    </message>
    <message>
        <source>Detalhes do Recebimento de Gado</source>
        <translation>Cattle Receiving Details</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Conferente</source>
        <translation>Checker</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>License Plate</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Issue Date</translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation>ICMS Amount</translation>
    </message>
    <message>
        <source>Km Rodado</source>
        <translation>Km Driven</translation>
    </message>
    <message>
        <source>Data Embarque</source>
        <translation>Loading Date</translation>
    </message>
    <message>
        <source>Data Chegada</source>
        <translation>Arrival Date</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>Quantidade Bovino</source>
        <translation>Cattle Quantity</translation>
    </message>
    <message>
        <source>Acerto fechado: somente consulta</source>
        <translation>Settlement closed: view only</translation>
    </message>
    <message>
        <source>Recebimento fechado: inclusões e exclusões bloqueadas</source>
        <translation>Receiving closed: adding and deleting locked</translation>
    </message>
    <message>
        <source>Lote de abate fechado: inclusão e exclusão de recebimentos bloqueadas</source>
        <translation>Slaughter lot closed: adding and deleting receipts locked</translation>
    </message>
    <message>
        <source>Sem direito de alteração: somente consulta</source>
        <translation>No right to change: view only</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGadoDetalhePesagem</name>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Peso &amp;Bruto</source>
        <translation>&amp;Gross Weight</translation>
    </message>
    <message>
        <source>Ler o peso bruto</source>
        <translation>Read the gross weight</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>&amp;Tara</source>
        <translation>&amp;Tare</translation>
    </message>
    <message>
        <source>Ler a tara</source>
        <translation>Read the tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Balanceiro</source>
        <translation>Weigher</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source> Pesagem</source>
        <translation> Weighing</translation>
    </message>
    <message>
        <source>Copiar uma pesagem da balança geral</source>
        <translation>Copy a weighing from the general scale</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>License Plate</translation>
    </message>
    <message>
        <source>Km Rodado</source>
        <translation>Km Driven</translation>
    </message>
    <message>
        <source>Data Embarque</source>
        <translation>Loading Date</translation>
    </message>
    <message>
        <source>Data Chegada</source>
        <translation>Arrival Date</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>Quantidade Bovino</source>
        <translation>Cattle Quantity</translation>
    </message>
    <message>
        <source>Leituras</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>Recebimento Gado Detalhe Pesagem</source>
        <translation>Cattle Receiving Weighing Detail</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>Configurar a porta serial da balança</source>
        <translation>Configure the scale&apos;s serial port</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em Parâmetros da Produção!</source>
        <translation>Attention! Scale not configured, check the Station Settings in Production Parameters!</translation>
    </message>
    <message>
        <source>Preencha a data do Peso Bruto!</source>
        <translation>Fill in the Gross Weight date!</translation>
    </message>
    <message>
        <source>Preencha a data da Tara!</source>
        <translation>Fill in the Tare date!</translation>
    </message>
    <message>
        <source>UF Placa</source>
        <translation>Plate State</translation>
    </message>
    <message>
        <source>Sem leitura recente da balança: o peso não foi capturado.</source>
        <translation>No recent scale reading: the weight was not captured.</translation>
    </message>
    <message>
        <source>%1. Usar a tara armazenada em vez de pesar?</source>
        <translation>%1. Use the stored tare instead of weighing?</translation>
    </message>
    <message>
        <source>A tara pesada difere %1 divisões da tara armazenada (%2).</source>
        <translation>The weighed tare differs by %1 divisions from the stored tare (%2).</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGadoDetalheRecebimento</name>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Conferente</source>
        <translation>Checker</translation>
    </message>
    <message>
        <source>Fornecedor Ordem de Compra (Faturamento)</source>
        <translation>Purchase Order Supplier (Billing)</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Cattle Farmer</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Rural Property</translation>
    </message>
    <message>
        <source>Fornecedor Diferente da Ordem de Compra</source>
        <translation>Supplier Different from the Purchase Order</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Tempo Viagem</source>
        <translation>Travel Time</translation>
    </message>
    <message>
        <source>Transporte</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Frota</source>
        <translation>Fleet</translation>
    </message>
    <message>
        <source>Meio Transporte</source>
        <translation>Means of Transport</translation>
    </message>
    <message>
        <source>KM Rodado</source>
        <translation>KM Driven</translation>
    </message>
    <message>
        <source>Embarque</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Chegada</source>
        <translation>Arrival</translation>
    </message>
    <message>
        <source>Minuta</source>
        <translation>Shipping Note</translation>
    </message>
    <message>
        <source>Placa / UF</source>
        <translation>License Plate / State</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>Carimbo</source>
        <translation>Stamp</translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>Itens Recebidos</source>
        <translation>Received Items</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Controle Recebimento Gado</source>
        <translation>Cattle Receiving Control</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>Configurar a balança</source>
        <translation>Configure the scale</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>O Código selecionado não é um pecuarista válido! </source>
        <translation>The selected Code is not a valid cattle farmer! </translation>
    </message>
    <message>
        <source>Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Cattle Farmer is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Atenção! Propriedade Rural Bloqueada!</source>
        <translation>Attention! Rural Property Blocked!</translation>
    </message>
    <message>
        <source>Motivo: </source>
        <translation>Reason: </translation>
    </message>
    <message>
        <source>Atenção! Transportadora não localizada com o código informado!</source>
        <translation>Attention! Carrier not found with the given code!</translation>
    </message>
    <message>
        <source>Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Carrier is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Motorista não cadastrado no Sistema, verifique o cadastro de Funcionário!</source>
        <translation>Driver not registered in the System, check the Employee register!</translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Driver is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>O Campo Embarque deve ser preenchido! </source>
        <translation>The Loading field must be filled in! </translation>
    </message>
    <message>
        <source>O Campo Chegada deve ser preenchido! </source>
        <translation>The Arrival field must be filled in! </translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGadoDetalheRecebimentoDetalhe</name>
    <message>
        <source>Raça</source>
        <translation>Breed</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Número Lote</source>
        <translation>Lot Number</translation>
    </message>
    <message>
        <source>Alocação</source>
        <translation>Allocation</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Inclui Alocação Curral</source>
        <translation>Adds Pen Allocation</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Altera Alocação Curral</source>
        <translation>Changes Pen Allocation</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Exclui Alocação Curral</source>
        <translation>Deletes Pen Allocation</translation>
    </message>
    <message>
        <source>Itens do Recebimento Gado</source>
        <translation>Cattle Receiving Items</translation>
    </message>
    <message>
        <source>Pesquisa Espécie de Gado</source>
        <translation>Cattle Species Search</translation>
    </message>
    <message>
        <source>Pesquisa Raça</source>
        <translation>Breed Search</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Vivos</source>
        <translation>Alive</translation>
    </message>
    <message>
        <source>Mortos</source>
        <translation>Dead</translation>
    </message>
    <message>
        <source>Rejeitados</source>
        <translation>Rejected</translation>
    </message>
    <message>
        <source>Emergência</source>
        <translation>Emergency</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Rastreado</source>
        <translation>Tracked</translation>
    </message>
    <message>
        <source>Existem alterações pendentes na Alocação de Currais! Deseja gravar? </source>
        <translation>There are pending changes in the Pen Allocation! Do you want to save? </translation>
    </message>
    <message>
        <source>A quantidade de cabeças distribuídas nos currais não pode ultrapassar a quantidade recebida!</source>
        <translation>The number of head distributed in the pens cannot exceed the quantity received!</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGadoDetalheRecebimentoPesagem</name>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Raça</source>
        <translation>Breed</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Local(F9)</source>
        <translation>Location(F9)</translation>
    </message>
    <message>
        <source>Tara(F8)</source>
        <translation>Tare(F8)</translation>
    </message>
    <message>
        <source>Quantidade(F7)</source>
        <translation>Quantity(F7)</translation>
    </message>
    <message>
        <source>Peso(F6)</source>
        <translation>Weight(F6)</translation>
    </message>
    <message>
        <source>Vivos</source>
        <translation>Alive</translation>
    </message>
    <message>
        <source>Mortos</source>
        <translation>Dead</translation>
    </message>
    <message>
        <source>Rejeitados</source>
        <translation>Rejected</translation>
    </message>
    <message>
        <source>Emergência</source>
        <translation>Emergency</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Confirma (F5)</source>
        <translation>Confirm (F5)</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Pesagens</source>
        <translation>Weighings</translation>
    </message>
    <message>
        <source>Alterar</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Estornar</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>Leituras</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>Alocação</source>
        <translation>Allocation</translation>
    </message>
    <message>
        <source>Itens do Recebimento de Matéria Prima</source>
        <translation>Raw Material Receiving Items</translation>
    </message>
    <message>
        <source>Pesquisa Espécie de Gado</source>
        <translation>Cattle Species Search</translation>
    </message>
    <message>
        <source>Estorna última pesagem</source>
        <translation>Reverses the last weighing</translation>
    </message>
    <message>
        <source>Altera Item da Pesagem</source>
        <translation>Changes the Weighing Item</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Rastreado</source>
        <translation>Tracked</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em Parâmetros da Produção!</source>
        <translation>Attention! Scale not configured, check the Station Settings in Production Parameters!</translation>
    </message>
    <message>
        <source>Pesagem desativada. Balança não parametrizada.</source>
        <translation>Weighing disabled. Scale not configured.</translation>
    </message>
    <message>
        <source>Pesagem desativada. Terminal sem porta serial.</source>
        <translation>Weighing disabled. Terminal without a serial port.</translation>
    </message>
    <message>
        <source>Peso não informado!</source>
        <translation>Weight not provided!</translation>
    </message>
    <message>
        <source>Quantidade não informada!</source>
        <translation>Quantity not provided!</translation>
    </message>
    <message>
        <source>Não é Possível Alterar o peso de uma Pesagem Automática. </source>
        <translation>It is not Possible to Change the weight of an Automatic Weighing. </translation>
    </message>
    <message>
        <source>Não existe pesagem a estornar!</source>
        <translation>There is no weighing to reverse!</translation>
    </message>
    <message>
        <source>A pesagem não pode ser estornada! Este lote já foi alocado na escala de abate</source>
        <translation>The weighing cannot be reversed! This lot has already been allocated to the slaughter schedule</translation>
    </message>
    <message>
        <source>A pesagem não pode ser estornada. Lotes já liberados para o faturamento</source>
        <translation>The weighing cannot be reversed. Lots already released for billing</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TFecharRecebimento</name>
    <message>
        <source> (diferença)</source>
        <translation> (difference)</translation>
    </message>
    <message>
        <source>%1: comprado %2, recebido %3, faturado %4</source>
        <translation>%1: purchased %2, received %3, invoiced %4</translation>
    </message>
    <message>
        <source>Cabeças:</source>
        <translation>Head:</translation>
    </message>
    <message>
        <source>Machos</source>
        <translation>Males</translation>
    </message>
    <message>
        <source>Fêmeas</source>
        <translation>Females</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Atenção! As quantidades não conferem.</source>
        <translation>Attention! The quantities do not match.</translation>
    </message>
    <message>
        <source>Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração.</source>
        <translation>Attention! The Receiving cannot be reopened because it originated from the Integration API.</translation>
    </message>
    <message>
        <source>Confirma o Fechamento do Recebimento Gado?</source>
        <translation>Confirm Closing of the Cattle Receiving?</translation>
    </message>
    <message>
        <source>Confirma a Reabertura do Recebimento Gado?</source>
        <translation>Confirm Reopening of the Cattle Receiving?</translation>
    </message>
    <message>
        <source>O fechamento está bloqueado pela conferência da GTA:

%1</source>
        <translation>The closing is blocked by the GTA check:

%1</translation>
    </message>
    <message>
        <source>Conferência da GTA:</source>
        <translation>GTA check:</translation>
    </message>
</context>
<context>
    <name>TImpressoraTexto</name>
    <message>
        <source>Configurar Impressão</source>
        <translation>Print Setup</translation>
    </message>
    <message>
        <source>Fila da impressora do sistema (texto)</source>
        <translation>System printer queue (text)</translation>
    </message>
    <message>
        <source>Arquivo ou dispositivo (texto)</source>
        <translation>File or device (text)</translation>
    </message>
    <message>
        <source>Impressora gráfica ou arquivo PDF</source>
        <translation>Graphics printer or PDF file</translation>
    </message>
    <message>
        <source>Fila</source>
        <translation>Queue</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Impressora</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Nome de fila de impressão inválido.</source>
        <translation>Invalid print queue name.</translation>
    </message>
    <message>
        <source>Informe o arquivo ou dispositivo.</source>
        <translation>Enter the file or device.</translation>
    </message>
    <message>
        <source>Não foi possível enviar à fila de impressão: </source>
        <translation>Could not send to the print queue: </translation>
    </message>
    <message>
        <source>A fila de impressão recusou o trabalho: </source>
        <translation>The print queue rejected the job: </translation>
    </message>
</context>
<context>
    <name>TLookupField</name>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Search (F3)</translation>
    </message>
    <message>
        <source>Código não cadastrado!</source>
        <translation>Code not registered!</translation>
    </message>
</context>
<context>
    <name>TaraArmazenada</name>
    <message>
        <source>Tara armazenada %1 kg de %2</source>
        <translation>Stored tare %1 kg of %2</translation>
    </message>
</context>
<context>
    <name>db</name>
    <message>
        <source>Um texto a gravar contém o caractere nulo (NUL), que o banco de dados não aceita.</source>
        <translation>A text to be saved contains the null character (NUL), which the database does not accept.</translation>
    </message>
</context>
<context>
    <name>db::Transaction</name>
    <message>
        <source>Outra estação está gravando ou fechando um recebimento neste momento. Aguarde e grave novamente: o que foi digitado foi mantido.</source>
        <translation>Another workstation is saving or closing a receipt right now. Wait and save again: what you typed has been kept.</translation>
    </message>
</context>
<context>
    <name>evidencia</name>
    <message>
        <source>cadeia %1 de %2</source>
        <translation>chain %1 of %2</translation>
    </message>
    <message>
        <source>A chave de evidência da planta não foi encontrada em %1.</source>
        <translation>The plant&apos;s evidence key was not found at %1.</translation>
    </message>
    <message>
        <source>A chave de evidência da planta em %1 não pertence ao usuário que executa o módulo.</source>
        <translation>The plant&apos;s evidence key at %1 does not belong to the user running the module.</translation>
    </message>
    <message>
        <source>A chave de evidência da planta em %1 pode ser lida ou alterada por outros usuários (permita só ao dono: chmod 600).</source>
        <translation>The plant&apos;s evidence key at %1 can be read or changed by other users (allow the owner only: chmod 600).</translation>
    </message>
    <message>
        <source>A chave de evidência da planta em %1 não pôde ser lida: %2</source>
        <translation>The plant&apos;s evidence key at %1 could not be read: %2</translation>
    </message>
    <message>
        <source>A chave de evidência da planta em %1 não tem 64 dígitos hexadecimais.</source>
        <translation>The plant&apos;s evidence key at %1 does not hold 64 hexadecimal digits.</translation>
    </message>
    <message>
        <source>Já existe um arquivo em %1; a chave de evidência não foi substituída.</source>
        <translation>A file already exists at %1; the evidence key was not replaced.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1.</source>
        <translation>The folder %1 could not be created.</translation>
    </message>
    <message>
        <source>Não foi possível gravar a chave de evidência em %1: %2</source>
        <translation>The evidence key could not be written to %1: %2</translation>
    </message>
    <message>
        <source>A cabeça da cadeia de evidências mudou durante a gravação.</source>
        <translation>The head of the evidence chain changed while saving.</translation>
    </message>
    <message>
        <source>A cabeça da cadeia de evidências não pôde ser lida.</source>
        <translation>The head of the evidence chain could not be read.</translation>
    </message>
    <message>
        <source>A hora do servidor não pôde ser lida.</source>
        <translation>The server&apos;s time could not be read.</translation>
    </message>
    <message>
        <source>linha sem código na %1, que já é selada: inserida depois</source>
        <translation>row without a code in %1, which is already sealed: inserted afterwards</translation>
    </message>
    <message>
        <source>o código não confere e a posição %1 da %2 já tem a sua linha: linha inserida</source>
        <translation>the code does not match and position %1 of %2 already has its row: row inserted</translation>
    </message>
    <message>
        <source>o código não confere: linha alterada, ou escrita sem a chave da planta (posição %1 da %2)</source>
        <translation>the code does not match: row changed, or written without the plant&apos;s key (position %1 of %2)</translation>
    </message>
    <message>
        <source>a cabeça da %1 foi removida</source>
        <translation>the head of %1 was removed</translation>
    </message>
    <message>
        <source>o código da cabeça da %1 não confere: cabeça alterada</source>
        <translation>the code of the head of %1 does not match: head changed</translation>
    </message>
    <message>
        <source>a última linha da %1 (posição %2) falta: linhas removidas do fim da cadeia</source>
        <translation>the last row of %1 (position %2) is missing: rows removed from the end of the chain</translation>
    </message>
    <message>
        <source>linha depois da última da %1</source>
        <translation>row after the last one of %1</translation>
    </message>
    <message>
        <source>posição %1</source>
        <translation>position %1</translation>
    </message>
    <message>
        <source>linha removida da %1, entre a linha %2 e a linha %3</source>
        <translation>row removed from %1, between row %2 and row %3</translation>
    </message>
    <message>
        <source>(início)</source>
        <translation>(start)</translation>
    </message>
    <message>
        <source>(fim)</source>
        <translation>(end)</translation>
    </message>
    <message>
        <source>duas linhas na posição %1 da %2</source>
        <translation>two rows at position %1 of %2</translation>
    </message>
    <message>
        <source>não segue a linha anterior da %1 (posição %2): linha copiada de outra cadeia</source>
        <translation>does not follow the previous row of %1 (position %2): row copied from another chain</translation>
    </message>
    <message>
        <source>%1 gravado %2 difere da última evidência (linha %3: %4)</source>
        <translation>%1 stored %2 differs from the last evidence (row %3: %4)</translation>
    </message>
    <message>
        <source>vazio</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>linha sem código: nenhuma cadeia a garante</source>
        <translation>row without a code: no chain vouches for it</translation>
    </message>
</context>
<context>
    <name>integracao</name>
    <message>
        <source>Aguardando resposta de %1 (%2), até %3…</source>
        <translation>Waiting for the answer from %1 (%2), up to %3…</translation>
    </message>
</context>
</TS>
